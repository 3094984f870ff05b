// Import and export of the mesh model. Both run in the view's mesh I/O
// thread; every import ends in exactly one of signal_data_import_finished()
// and signal_loadMesh_failed_Mesh(), every export in exactly one of
// signal_data_export_finished() and signal_data_export_failed().
#include "app/logging.h"
#include "mesh/mesh.h"

#include "formats/modelfiletype.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QThread>
#include <cmath>

namespace {

// The letter case of the suffix does not matter: "MODEL.OBJ" is an OBJ file.
Simple_FILE *fileForSuffix(const QString &suffix, Simple_PLY &ply, Simple_OBJ &obj, Simple_STL &stl)
{
    switch (modelFileTypeForSuffix(suffix)) {
    case modelfile::Ply:
        qCDebug(lcMesh) << "Start ply.";
        return &ply;
    case modelfile::Obj:
        qCDebug(lcMesh) << "Start obj.";
        return &obj;
    case modelfile::Stl:
        qCDebug(lcMesh) << "Start stl.";
        return &stl;
    default:
        return nullptr;
    }
}

// Writes the picture beside the final name and renames it over any existing
// file only once it is complete, so a failed write destroys nothing.
bool saveImageAtomically(const QImage &image, const QString &path, const QString &suffix, QString *cause)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        *cause = QStringLiteral("cannot write texture %1: %2").arg(path, out.errorString());
        return false;
    }
    QImageWriter writer(&out, suffix.toLower().toLatin1());
    if (!writer.write(image)) {
        *cause = QStringLiteral("cannot encode texture %1: %2").arg(path, writer.errorString());
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        *cause = QStringLiteral("cannot write texture %1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

} // namespace

void Mesh::data_import()
{
    qCDebug(lcMesh) << "in data_import : " << QThread::currentThreadId();
    m_lastError.clear();

    Simple_FILE *file = fileForSuffix(import_path.suffix(), plyFile, objFile, stlFile);
    if (!file) {
        qCDebug(lcMesh) << "ERROR: Unreadable format 1";
        m_lastError = QStringLiteral("unsupported suffix: %1").arg(import_path.fileName());
        emit signal_loadMesh_failed_Mesh(Simple_FILE::ReadUnsupported);
        return;
    }

    file->clear();
    file->ImportFilePath = import_path;
    my_File = file;
    qCDebug(lcMesh) << "my_File->ImportFilePath= " << import_path.absolutePath();

    file->load();

    auto fail = [this, file](int code, const QString &cause) {
        m_lastError = cause;
        qCDebug(lcMesh).noquote() << "import failed:" << cause;
        clear();
        file->clear();
        // The earlier model's records would index lists that are gone now.
        planeCut_preset_undo_buffer();
        emit signal_loadMesh_failed_Mesh(code);
    };

    if (file->failed()) {
        fail(file->errorCode(), file->errorText());
        return;
    }
    if (file->vertexList.isEmpty()) {
        fail(Simple_FILE::ReadFileError, QStringLiteral("the file holds no vertex"));
        return;
    }
    const unsigned int vertexTotal = unsigned(file->vertexList.size());
    if (file->indexList.size() % 3 != 0) {
        fail(Simple_FILE::ReadFileError, QStringLiteral("index count is not a multiple of three"));
        return;
    }
    for (unsigned int i : qAsConst(file->indexList)) {
        if (i >= vertexTotal) {
            fail(Simple_FILE::ReadFileError, QStringLiteral("vertex index %1 out of range").arg(i));
            return;
        }
    }

    fileVertices = file->vertexList;
    for (MyVector3D &v : fileVertices)
        bbox.addVertex(v);
    if (!(bbox.largestSide > 0.0f) || !std::isfinite(bbox.largestSide)) {
        // A single point or coincident points have no size to scale to.
        fail(Simple_FILE::ReadFileError, QStringLiteral("the model has no extent"));
        return;
    }

    const float F = 4.0f / bbox.largestSide;
    if (!std::isfinite(F)) {
        fail(Simple_FILE::ReadFileError, QStringLiteral("the model is too small to scale"));
        return;
    }
    modelScale = F;
    const float cx = (bbox.maxX + bbox.minX) * 0.5f;
    const float cy = (bbox.maxY + bbox.minY) * 0.5f;
    const float cz = (bbox.maxZ + bbox.minZ) * 0.5f;
    bbox.maxX *= F;
    bbox.maxY *= F;
    bbox.maxZ *= F;
    bbox.minX *= F;
    bbox.minY *= F;
    bbox.minZ *= F;
    bbox.largestSide *= F;
    modelCenter = {modelScale * double(cx), modelScale * double(cy), modelScale * double(cz)};

    fileIndices = file->indexList;

    if (file->colorList.isEmpty()) {
        colorUsing = false;
        qCDebug(lcMesh) << "!colorUsing.";
    } else if (file->colorList.size() != fileVertices.size()) {
        // Colours for only some vertices cannot be laid out per corner.
        colorUsing = false;
        qCDebug(lcMesh) << "!colorUsing. (colours for" << file->colorList.size() << "of" << fileVertices.size()
                 << "vertices)";
    } else {
        fileColors = file->colorList;
        colorUsing = true;
        qCDebug(lcMesh) << "colorUsing.";
    }

    const bool uvPerCorner = !file->uvList.isEmpty() && file->uvList.size() == fileIndices.size();
    if (!uvPerCorner) {
        textureUsing = false;
        if (file->uvList.isEmpty())
            qCDebug(lcMesh) << "!textureUsing.";
        else
            qCDebug(lcMesh) << "!textureUsing. (texture coordinates for" << file->uvList.size() << "of"
                     << fileIndices.size() << "corners)";
    } else {
        // The picture is looked for beside the model, by file name only.
        texture_path = QFileInfo(import_path.absolutePath() + QLatin1Char('/') + file->textureName.fileName());
        QImageReader reader(texture_path.absoluteFilePath());
        textureImage = reader.read();
        if (textureImage.isNull())
            qCDebug(lcMesh) << "texture not readable:" << texture_path.absoluteFilePath() << reader.errorString();
        // Shared until the palette rewrites textureImage: no second 64 MB
        // copy of a scan texture while nothing has changed it.
        textureImageOriginal = textureImage;
        fileUVs = file->uvList;
        textureUsing = true;
        qCDebug(lcMesh) << "textureUsing.";
    }

    if (fileIndices.isEmpty()) {
        baseVertices.reserve(fileVertices.size());
        for (const MyVector3D &v : qAsConst(fileVertices))
            baseVertices.append(v * modelScale);
        if (colorUsing)
            baseColors = fileColors;
        faceUsing = false;
    } else {
        const int n = fileIndices.size();
        baseVertices.resize(n);
        baseNormals.resize(n);
        baseIndices.resize(n);
        if (colorUsing)
            baseColors.resize(n);
        const MyVector3D *fv = fileVertices.constData();
        const unsigned int *fi = fileIndices.constData();
        MyVector3D *bv = baseVertices.data();
        MyVector3D *bn = baseNormals.data();
        unsigned int *bi = baseIndices.data();
        QVector4D *bc = colorUsing ? baseColors.data() : nullptr;
        const QVector4D *fc = colorUsing ? fileColors.constData() : nullptr;
        for (int k = 0; k < n; ++k) {
            const unsigned int i = fi[k];
            bv[k] = fv[i] * modelScale;
            if (bc)
                bc[k] = fc[i];
            bi[k] = unsigned(k);
            if (k % 3 == 0) {
                const MyVector3D normal = get_plane_normal(fv[fi[k]], fv[fi[k + 1]], fv[fi[k + 2]]);
                bn[k] = normal;
                bn[k + 1] = normal;
                bn[k + 2] = normal;
            }
        }
        if (textureUsing)
            baseUVs = fileUVs; // already one per corner, in corner order
        normalUsing = true;
        faceUsing = true;
    }

    currentVertices = baseVertices;
    if (faceUsing)
        currentNormals = baseNormals;
    if (colorUsing)
        currentColors = baseColors;
    if (textureUsing)
        currentUVs = baseUVs;
    if (faceUsing) {
        currentIndices = baseIndices;
        prepareCurrentListsForCuts();
    }

    planeCut_preset_undo_buffer();

    qCDebug(lcMesh) << "Finish data_import.";
    emit signal_data_import_finished();
}

void Mesh::data_export()
{
    qCDebug(lcMesh) << "in data_export : " << QThread::currentThreadId();
    m_lastError.clear();
    const QString textureSuffix = textureUsing ? QLatin1Char('.') + texture_path.suffix() : QString();

    my_File = nullptr;
    qCDebug(lcMesh) << "export_path = " << export_path.absoluteFilePath();

    const QString suffix = export_path.suffix();
    const bool toStl = modelFileTypeForSuffix(suffix) == modelfile::Stl;
    Simple_FILE *file = fileForSuffix(suffix, plyFile, objFile, stlFile);
    auto fail = [this](int code, const QString &cause) {
        m_lastError = cause;
        qCDebug(lcMesh).noquote() << "export failed:" << cause;
        emit signal_data_export_failed(code);
    };
    if (!file) {
        fail(Simple_FILE::WriteUnsupported, QStringLiteral("unsupported suffix: %1").arg(export_path.fileName()));
        return;
    }
    file->clear();
    file->ExportFilePath = export_path;
    my_File = file;

    const int vertexTotal = currentVertices.size();
    if (faceUsing) {
        const int n = currentIndices.size() - currentIndices.size() % 3;
        for (int k = 0; k < n; ++k) {
            if (currentIndices.at(k) >= unsigned(vertexTotal)) {
                fail(Simple_FILE::WriteFileError, QStringLiteral("corner %1 has no vertex").arg(k));
                return;
            }
        }
        file->vertexList.resize(n);
        file->vertexCount = n;
        if (normalUsing)
            file->normalList.resize(n);
        if (colorUsing)
            file->colorList.resize(n);
        if (textureUsing)
            file->uvList.resize(n);
        file->indexList.resize(n);
        file->faceCount = n / 3;
        const bool normalsOk = normalUsing && currentNormals.size() == vertexTotal;
        const bool colorsOk = colorUsing && currentColors.size() == vertexTotal;
        const bool uvsOk = textureUsing && currentUVs.size() == vertexTotal;
        for (int k = 0; k < n; ++k) {
            const int j = int(currentIndices.at(k));
            file->indexList[k] = unsigned(k);
            file->vertexList[k] = currentVertices.at(j) / modelScale;
            if (normalsOk)
                file->normalList[k] = currentNormals.at(j);
            if (colorsOk)
                file->colorList[k] = currentColors.at(j);
            if (uvsOk)
                file->uvList[k] = currentUVs.at(j);
        }
    } else {
        // A point cloud keeps its points where the format can hold them.
        if (toStl) {
            fail(Simple_FILE::WriteUnsupported, QStringLiteral("a point cloud cannot be written as STL"));
            return;
        }
        file->vertexList.resize(vertexTotal);
        file->vertexCount = vertexTotal;
        for (int k = 0; k < vertexTotal; ++k)
            file->vertexList[k] = currentVertices.at(k) / modelScale;
        if (colorUsing && currentColors.size() == vertexTotal)
            file->colorList = currentColors;
        file->faceCount = 0;
    }

    if (textureUsing && !toStl) {
        const QString textureFile = export_path.completeBaseName() + textureSuffix;
        file->textureName = QFileInfo(textureFile);
        const QString picturePath = export_path.absolutePath() + QLatin1Char('/') + textureFile;
        qCDebug(lcMesh) << "my_File->textureName.suffix() = " << textureSuffix;
        qCDebug(lcMesh) << "my_File->textureName = " << picturePath;
        if (textureImage.isNull()) {
            qCDebug(lcMesh) << "no texture picture to write; an existing" << picturePath << "is kept";
        } else {
            QString cause;
            if (!saveImageAtomically(textureImage, picturePath, textureSuffix.mid(1), &cause)) {
                fail(Simple_FILE::WriteFileError, cause);
                return;
            }
        }
    }

    file->save();
    // The per-corner copy handed to the writer is not needed any more.
    file->vertexList = {};
    file->normalList = {};
    file->colorList = {};
    file->uvList = {};
    file->indexList = {};
    if (file->failed()) {
        fail(file->errorCode(), file->errorText());
        return;
    }
    emit signal_data_export_finished();
    qCDebug(lcMesh) << "Finish data_export.";
}
