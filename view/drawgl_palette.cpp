// Palette uploads: a recoloured picture or recoloured vertex colours replace
// what the GPU holds without laying the model's geometry out again. A scan's
// picture goes up in pieces into a second texture, which takes the first
// one's place when complete, so no piece keeps the GUI thread long and no
// frame shows half a picture.
#include "view/drawgl.h"

#include "mesh/mesh.h"
#include "view/gldrawerextension_v1.h"

#include <QOpenGLTexture>
#include <opencv2/core.hpp>

namespace {
// Tells whether a texture's storage can take the chain as it is, so that it need not be allocated
// again. levels must not be empty, since its first entry is read; a null texture simply does not
// fit.
bool fitsLevels(const QOpenGLTexture *t, const QVector<QImage> &levels)
{
    return t && t->width() == levels.first().width() && t->height() == levels.first().height() &&
           t->mipLevels() == levels.size() && t->format() == QOpenGLTexture::RGBA8_UNorm;
}
}

// Only prepares the transfer when the chain fits; the pixels follow in uploadTexturePiece(). A
// picture still pending is dropped first, whichever way this one goes.
void DrawGL::beginTextureUpload(const QImage &texture, const QVector<QImage> &levels)
{
    m_uploadLevels.clear();
    QOpenGLTexture *current = textures.isEmpty() ? nullptr : textures.first();
    if (levels.isEmpty() || levels.first().size() != texture.size()) {
        replaceTexture(texture);
        return;
    }
    // After an earlier swap the back texture is the one shown before, usually of the same size, so
    // repeated recolouring reuses its storage.
    if (!fitsLevels(m_backTexture, levels)) {
        delete m_backTexture;
        m_backTexture = levelTexture(levels);
    }
    m_uploadLevels = levels;
    // Remembered to notice later whether the shown texture was exchanged during the upload; null
    // when none is shown.
    m_uploadFront = current;
    m_uploadLevel = 0;
    m_uploadRow = 0;
    m_uploadKey = texture.cacheKey();
}

// Size, format and level count have to be set before allocateStorage(), which fixes them. The
// caller owns the texture.
QOpenGLTexture *DrawGL::levelTexture(const QVector<QImage> &levels)
{
    auto *texture = new QOpenGLTexture(QOpenGLTexture::Target2D);
    texture->setSize(levels.first().width(), levels.first().height());
    texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
    texture->setMipLevels(levels.size());
    texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
    texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    return texture;
}

// Resumes at m_uploadLevel and m_uploadRow, and may cross several levels in one call. A budget of
// zero or less sends nothing and returns false while a picture is pending.
bool DrawGL::uploadTexturePiece(int bytes)
{
    if (m_uploadLevels.isEmpty())
        return true;
    // The texture it was to replace went with its model.
    if ((textures.isEmpty() ? nullptr : textures.first()) != m_uploadFront) {
        m_uploadLevels.clear();
        return true;
    }
    glBindTexture(GL_TEXTURE_2D, m_backTexture->textureId());
    // RGBA rows are multiples of four bytes and QImage aligns its lines to four, so the rows can
    // be read without repacking.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    while (bytes > 0 && m_uploadLevel < m_uploadLevels.size()) {
        const QImage &level = m_uploadLevels.at(m_uploadLevel);
        // At least one row goes each time, so a small budget still makes progress and may be
        // overrun by less than a row. With 16384 bytes a row and a budget of 1000000, 61 rows go
        // first, 576 bytes remain, and one more row ends the loop.
        const int rows = std::max(1, std::min(level.height() - m_uploadRow, bytes / level.bytesPerLine()));
        glTexSubImage2D(GL_TEXTURE_2D, m_uploadLevel, 0, m_uploadRow, level.width(), rows, GL_RGBA,
                        GL_UNSIGNED_BYTE, level.constScanLine(m_uploadRow));
        bytes -= rows * level.bytesPerLine();
        m_uploadRow += rows;
        if (m_uploadRow >= level.height()) {
            ++m_uploadLevel;
            m_uploadRow = 0;
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (m_uploadLevel < m_uploadLevels.size())
        return false;
    // Complete: the two textures change places.
    if (textures.isEmpty()) {
        // Nothing was shown before, so the back texture moves to the front and the next upload has
        // to allocate another.
        textures = {m_backTexture};
        m_backTexture = nullptr;
    } else {
        std::swap(textures.first(), m_backTexture);
    }
    // Drawing goes by these ids, so they must follow the swap, or frames would keep showing the
    // old picture.
    textureIds = {textures.first()->textureId()};
    // Set only now, so that the key never names a picture that is still incomplete on the GPU.
    m_textureKey = m_uploadKey;
    m_uploadLevels.clear();
    return true;
}

void DrawGL::updateColours(Mesh &mesh)
{
    // A shown preview, a model laid out from other lists or one without
    // vertex colours takes the whole upload.
    const int vertexTotal = mesh.currentVertices.size();
    const int triangles = drawIndices.size() / 3;
    // Colours can be rewritten in place only if each one still belongs at the same spot: same
    // index list, same vertex count, enough colours, and an array of the expected size.
    const bool layoutHolds = drawerExtend && hasVertexColor && !previewKeptShown && !showCutPreview &&
                             drawIndices == mesh.currentIndices && m_modelVertexCount == vertexTotal &&
                             mesh.currentColors.size() >= vertexTotal &&
                             colorData.size() == 3 * m_pointCount;
    if (!layoutHolds) {
        vbo_updateBuffer(mesh);
        return;
    }
    ++m_uploadCount;
    const QVector4D *colours = mesh.currentColors.constData();
    // data() detaches the array here, before the parallel loop, so the workers share one plain
    // pointer.
    float *out = colorData.data();
    if (drawIndices.isEmpty()) {
        for (int i = 0; i < vertexTotal; ++i) {
            out[3 * i] = colours[i].x();
            out[3 * i + 1] = colours[i].y();
            out[3 * i + 2] = colours[i].z();
        }
    } else {
        const unsigned int *index = drawIndices.constData();
        const int *place = m_faceToTriangle.isEmpty() ? nullptr : m_faceToTriangle.constData();
        // Each laid-out face has its own nine floats, so the workers need no lock. A face placed
        // at 3 fills floats 27 to 35.
        cv::parallel_for_(cv::Range(0, triangles), [&](const cv::Range &r) {
            for (int t = r.start; t < r.end; ++t) {
                const int at = place ? place[t] : t;
                // A face left out of the layout has no room in the array, and its indices may lie
                // beyond the colours, so it is skipped before either is touched.
                if (at < 0)
                    continue;
                float *c = out + 9 * at;
                for (int k = 0; k < 3; ++k) {
                    const QVector4D &colour = colours[index[3 * t + k]];
                    *c++ = colour.x();
                    *c++ = colour.y();
                    *c++ = colour.z();
                }
            }
        }, 16);
    }
    // Overwrites the existing colour buffers block by block without allocating; positions and
    // normals stay as they are.
    for (ModelBlock &block : modelBlocks) {
        const BlockSlice slice = blockSlice(colorData, 3, block);
        block.colours.bind();
        block.colours.write(0, slice.data, int(slice.count * sizeof(float)));
        block.colours.release();
    }
}
