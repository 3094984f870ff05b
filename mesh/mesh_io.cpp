// Import and export of the mesh model. Both run in the view's mesh I/O
// thread; every import ends in exactly one of signal_data_import_finished()
// and signal_loadMesh_failed_Mesh(), every export in exactly one of
// signal_data_export_finished() and signal_data_export_failed().
#include "app/logging.h"
#include "mesh/mesh.h"

#include "formats/fileaccess.h"
#include "formats/largelist.h"
#include "formats/modelfiletype.h"

#include <QDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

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

// The picture is looked for beside the model, by file name only.
QString picturePathBeside(const QFileInfo &model, const QFileInfo &textureName)
{
    return model.absolutePath() + QLatin1Char('/') + textureName.fileName();
}

// Room the cuts to come append to the edited lists without copying them
// (in the GUI thread).
int roomForCuts(int n)
{
    return n + n / 8 + 1024;
}

} // namespace

void Mesh::data_import()
{
    qCDebug(lcMesh) << "in data_import : " << QThread::currentThreadId();
    m_lastError.clear();
    m_textureProblem.clear();
    m_severalPicturesNotShown = false;
    m_lastImportAbandoned = false;

    Simple_FILE *file = fileForSuffix(import_path.suffix(), plyFile, objFile, stlFile);
    if (!file) {
        qCDebug(lcMesh) << "ERROR: Unreadable format 1";
        m_lastError = QStringLiteral("unsupported suffix: %1").arg(import_path.fileName());
        emit signal_loadMesh_failed_Mesh(Simple_FILE::ReadUnsupported);
        return;
    }

    file->clear();
    file->ImportFilePath = import_path;
    file->limits = limits;
    file->abandoned = &m_importAbandoned;
    my_File = file;
    qCDebug(lcMesh) << "my_File->ImportFilePath= " << import_path.absolutePath();

    // The texture picture is decoded beside the geometry, as soon as the
    // reader has its name.
    std::future<TexturePicture> picture;
    QString picturePath;
    file->textureNameKnown = [&](const QFileInfo &name) {
        if (picture.valid())
            return;
        picturePath = picturePathBeside(import_path, name);
        picture = std::async(std::launch::async,
                             [path = picturePath, this] { return readTexturePicture(path, &m_importAbandoned); });
    };

    int code = Simple_FILE::ReadOk;
    QString cause;
    try {
        file->load();
        if (file->failed()) {
            code = file->errorCode();
            cause = file->errorText();
            m_lastImportAbandoned = file->stoppedAbandoned();
        } else {
            code = buildImportedModel(*file, picture, picturePath, &cause);
        }
    } catch (const std::bad_alloc &) {
        // Anything the limits let through may still not fit: the import
        // fails, the program goes on.
        code = Simple_FILE::ReadFileError;
        cause = QStringLiteral("out of memory reading %1 (%2 vertices, %3 corners read)")
                    .arg(import_path.fileName())
                    .arg(file->vertexList.size())
                    .arg(file->indexList.size());
    }
    file->textureNameKnown = nullptr;
    file->abandoned = nullptr;

    if (code != Simple_FILE::ReadOk) {
        m_lastError = cause;
        qCDebug(lcMesh).noquote() << "import failed:" << cause;
        clear();
        file->clear();
        // The earlier model's records would index lists that are gone now.
        planeCut_preset_undo_buffer();
        emit signal_loadMesh_failed_Mesh(code);
        return;
    }
    qCDebug(lcMesh) << "Finish data_import.";
    emit signal_data_import_finished();
}

int Mesh::buildImportedModel(Simple_FILE &file, std::future<TexturePicture> &picture, const QString &picturePath,
                             QString *cause)
{
    if (file.vertexList.isEmpty()) {
        *cause = QStringLiteral("the file holds no vertex");
        return Simple_FILE::ReadFileError;
    }
    const unsigned int vertexTotal = unsigned(file.vertexList.size());
    const int n = file.indexList.size();
    if (n % 3 != 0) {
        *cause = QStringLiteral("index count is not a multiple of three");
        return Simple_FILE::ReadFileError;
    }
    if (qint64(n) > limits.corners || qint64(vertexTotal) > limits.vertices) {
        *cause = QStringLiteral("%1 vertices and %2 corners; at most %3 and %4 are taken")
                     .arg(vertexTotal).arg(n).arg(limits.vertices).arg(limits.corners);
        return Simple_FILE::ReadFileError;
    }
    const unsigned int *indices = file.indexList.constData();
    for (int k = 0; k < n; ++k) {
        if (indices[k] >= vertexTotal) {
            *cause = QStringLiteral("vertex index %1 out of range").arg(indices[k]);
            return Simple_FILE::ReadFileError;
        }
    }

    // The box is kept in single precision, and its sides and centre must be
    // too: coordinates beyond half the largest float cannot be measured.
    constexpr double LargestCoordinate = double(std::numeric_limits<float>::max()) / 2;
    double largest = 0.0;
    for (const MyVector3D &v : qAsConst(file.vertexList))
        largest = std::max({largest, std::abs(v.x), std::abs(v.y), std::abs(v.z)});
    if (!(largest < LargestCoordinate)) {
        *cause = QStringLiteral("the coordinates are too large (up to %1; at most %2 are taken)")
                     .arg(largest, 0, 'g', 6).arg(LargestCoordinate, 0, 'g', 6);
        return Simple_FILE::ReadFileError;
    }
    fileVertices = file.vertexList;
    for (const MyVector3D &v : qAsConst(fileVertices))
        bbox.addVertex(v);
    if (!(bbox.largestSide > 0.0f) || !std::isfinite(bbox.largestSide)) {
        // A single point or coincident points have no size to scale to.
        *cause = QStringLiteral("the model has no extent");
        return Simple_FILE::ReadFileError;
    }
    const float F = 4.0f / bbox.largestSide;
    if (!std::isfinite(F)) {
        *cause = QStringLiteral("the model is too small to scale");
        return Simple_FILE::ReadFileError;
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

    fileIndices = file.indexList;

    if (file.colorList.isEmpty()) {
        colorUsing = false;
        qCDebug(lcMesh) << "!colorUsing.";
    } else if (file.colorList.size() != fileVertices.size()) {
        // Colours for only some vertices cannot be laid out per corner.
        colorUsing = false;
        qCDebug(lcMesh) << "!colorUsing. (colours for" << file.colorList.size() << "of" << fileVertices.size()
                 << "vertices)";
    } else {
        fileColors = file.colorList;
        colorUsing = true;
        qCDebug(lcMesh) << "colorUsing.";
    }

    const bool uvPerCorner = !file.uvList.isEmpty() && file.uvList.size() == n;
    // One texture cannot show faces that use several pictures: the model
    // is taken with its geometry and colours, and a save writes no picture.
    m_severalPicturesNotShown = uvPerCorner && file.texturePictures.size() > 1;
    if (!uvPerCorner || m_severalPicturesNotShown) {
        textureUsing = false;
        if (file.uvList.isEmpty())
            qCDebug(lcMesh) << "!textureUsing.";
        else if (m_severalPicturesNotShown)
            qCDebug(lcMesh) << "!textureUsing. (the faces use" << file.texturePictures.size() << "pictures)";
        else
            qCDebug(lcMesh) << "!textureUsing. (texture coordinates for" << file.uvList.size() << "of" << n << "corners)";
    } else {
        fileUVs = file.uvList;
        textureUsing = true;
        qCDebug(lcMesh) << "textureUsing.";
    }

    if (n == 0) {
        baseVertices.reserve(fileVertices.size());
        for (const MyVector3D &v : qAsConst(fileVertices))
            baseVertices.append(v * modelScale);
        if (colorUsing)
            baseColors = fileColors;
        faceUsing = false;
        currentVertices = baseVertices;
        if (colorUsing)
            currentColors = baseColors;
    } else {
        if (!buildCornerLists()) {
            *cause = QStringLiteral("the import was abandoned");
            m_lastImportAbandoned = true;
            return Simple_FILE::ReadFileError;
        }
        normalUsing = true;
        faceUsing = true;
    }

    if (textureUsing) {
        texture_path = QFileInfo(picturePathBeside(import_path, file.textureName));
        TexturePicture read;
        if (!file.materialLibraryProblem.isEmpty())
            read.problem = QStringLiteral("the material library cannot be read: %1").arg(file.materialLibraryProblem);
        else if (file.textureName.fileName().isEmpty())
            read.problem = QStringLiteral("%1 names no texture picture").arg(import_path.fileName());
        else if (picture.valid() && texture_path.absoluteFilePath() == QFileInfo(picturePath).absoluteFilePath())
            read = picture.get();
        else
            read = readTexturePicture(texture_path.absoluteFilePath(), &m_importAbandoned);
        textureImage = read.image;
        textureSource = read.source;
        // Said once; the view then draws the model in its single colour. A
        // picture abandoned has nothing wrong with it, and nobody to tell.
        m_textureProblem = read.abandoned ? QString() : read.problem;
        if (!read.problem.isEmpty())
            qCDebug(lcMesh).noquote() << read.problem;
        // Shared until the palette rewrites textureImage: no second copy of
        // a scan texture while nothing has changed it.
        textureImageOriginal = textureImage;
    }

    planeCut_preset_undo_buffer();
    return Simple_FILE::ReadOk;
}

bool Mesh::buildCornerLists()
{
    // One pass writes the imported (base) lists, each once, without
    // zero-filling it first; the edited (current) lists share them until
    // they are given blocks of their own (ownCopies).
    const int n = fileIndices.size();
    largelist::reserve(baseVertices, n);
    largelist::reserve(baseNormals, n);
    largelist::reserve(baseIndices, n);
    if (colorUsing)
        largelist::reserve(baseColors, n);
    if (textureUsing) {
        // Already one per corner, in corner order.
        baseUVs = fileUVs;
    }

    const MyVector3D *fv = fileVertices.constData();
    const unsigned int *fi = fileIndices.constData();
    const QVector4D *fc = colorUsing ? fileColors.constData() : nullptr;
    const double scale = modelScale;
    for (int k = 0; k < n; k += 3) {
        // A large model's lists take seconds; a close meanwhile need not
        // wait. A small one is made whole, as its file was read whole.
        if (k > 0 && k % (3 * 65536) == 0 && m_importAbandoned.load(std::memory_order_relaxed))
            return false;
        const MyVector3D &a = fv[fi[k]];
        const MyVector3D &b = fv[fi[k + 1]];
        const MyVector3D &c = fv[fi[k + 2]];
        const MyVector3D normal = get_plane_normal(a, b, c);
        for (const MyVector3D *corner : {&a, &b, &c}) {
            baseVertices.append(*corner * scale);
            baseNormals.append(normal);
        }
        for (int j = k; j < k + 3; ++j)
            baseIndices.append(unsigned(j));
        if (fc) {
            for (int j = k; j < k + 3; ++j)
                baseColors.append(fc[fi[j]]);
        }
    }
    currentVertices = baseVertices;
    currentNormals = baseNormals;
    currentColors = baseColors;
    currentUVs = baseUVs;
    currentIndices = baseIndices;
    return true;
}

namespace {

template <typename T>
QVector<T> sharedOrNothing(const QVector<T> &list)
{
    return !list.isEmpty() && !list.isDetached() ? list : QVector<T>();
}

template <typename T>
QVector<T> ownCopy(const QVector<T> &list)
{
    QVector<T> copy;
    if (list.isEmpty())
        return copy;
    largelist::reserve(copy, roomForCuts(list.size()));
    for (const T &item : list)
        copy.append(item);
    return copy;
}

template <typename T>
void adoptCopy(QVector<T> &current, const QVector<T> &shared, QVector<T> &copy)
{
    if (copy.isEmpty() || current.constData() != shared.constData() || current.size() != copy.size())
        return;
    current = std::move(copy);
    copy = QVector<T>();
}

} // namespace

Mesh::CornerLists Mesh::currentListsShared() const
{
    return {sharedOrNothing(currentVertices), sharedOrNothing(currentNormals), sharedOrNothing(currentColors),
            sharedOrNothing(currentUVs)};
}

Mesh::CornerLists Mesh::ownCopies(const CornerLists &shared)
{
    return {ownCopy(shared.vertices), ownCopy(shared.normals), ownCopy(shared.colours), ownCopy(shared.uvs)};
}

void Mesh::adoptOwnCopies(const CornerLists &shared, CornerLists &copies)
{
    adoptCopy(currentVertices, shared.vertices, copies.vertices);
    adoptCopy(currentNormals, shared.normals, copies.normals);
    adoptCopy(currentColors, shared.colours, copies.colours);
    adoptCopy(currentUVs, shared.uvs, copies.uvs);
}

void Mesh::data_export()
{
    qCDebug(lcMesh) << "in data_export : " << QThread::currentThreadId();
    m_lastError.clear();
    // A texture is written in its own format where we write that format,
    // otherwise (no suffix, a GIF) as PNG.
    const QString textureSuffix = textureUsing ? QLatin1Char('.') + textureExportSuffix(texture_path.suffix()) : QString();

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
        const unsigned int *indices = currentIndices.constData();
        for (int k = 0; k < n; ++k) {
            if (indices[k] >= unsigned(vertexTotal)) {
                fail(Simple_FILE::WriteFileError, QStringLiteral("corner %1 has no vertex").arg(k));
                return;
            }
        }
        const bool normalsOk = normalUsing && currentNormals.size() == vertexTotal;
        const bool colorsOk = colorUsing && currentColors.size() == vertexTotal;
        const bool uvsOk = textureUsing && currentUVs.size() == vertexTotal;
        try {
            // Each list is written once, without zero-filling it first.
            largelist::reserve(file->vertexList, n);
            largelist::reserve(file->indexList, n);
            if (normalUsing)
                largelist::reserve(file->normalList, n);
            if (colorUsing)
                largelist::reserve(file->colorList, n);
            if (textureUsing)
                largelist::reserve(file->uvList, n);
            const double scale = modelScale;
            for (int k = 0; k < n; ++k) {
                const int j = int(indices[k]);
                file->indexList.append(unsigned(k));
                file->vertexList.append(currentVertices.at(j) / scale);
                if (normalUsing)
                    file->normalList.append(normalsOk ? currentNormals.at(j) : MyVector3D{0, 0, 0});
                if (colorUsing)
                    file->colorList.append(colorsOk ? currentColors.at(j) : QVector4D());
                if (textureUsing)
                    file->uvList.append(uvsOk ? currentUVs.at(j) : QVector2D());
            }
        } catch (const std::bad_alloc &) {
            file->clear();
            fail(Simple_FILE::WriteFileError, QStringLiteral("out of memory preparing %1 corners").arg(n));
            return;
        }
        file->vertexCount = n;
        file->faceCount = n / 3;
    } else {
        // A point cloud keeps its points where the format can hold them.
        if (toStl) {
            fail(Simple_FILE::WriteUnsupported, QStringLiteral("a point cloud cannot be written as STL"));
            return;
        }
        file->vertexList.reserve(vertexTotal);
        for (int k = 0; k < vertexTotal; ++k)
            file->vertexList.append(currentVertices.at(k) / modelScale);
        file->vertexCount = vertexTotal;
        if (colorUsing && currentColors.size() == vertexTotal)
            file->colorList = currentColors;
        file->faceCount = 0;
    }

    // The picture, the model and its material library are written beside
    // their names, and renamed into place one right after the other once all
    // of them are on the disk; a failure before that leaves none in place.
    OutputSet outputs;
    std::future<QString> pictureWritten;
    if (textureUsing && !toStl) {
        const QString textureFile = export_path.completeBaseName() + textureSuffix;
        file->textureName = QFileInfo(textureFile);
        const QString picturePath = export_path.absolutePath() + QLatin1Char('/') + textureFile;
        qCDebug(lcMesh) << "my_File->textureName.suffix() = " << textureSuffix;
        qCDebug(lcMesh) << "my_File->textureName = " << picturePath;
        if (textureImage.isNull()) {
            // The material names only a picture this export writes: an older
            // file of that name beside it would become the model's texture.
            file->textureName = QFileInfo();
            qCDebug(lcMesh) << "no texture picture to write; the material names none and an existing" << picturePath
                            << "is left alone";
        } else {
            QString cause;
            OutputFile *out = outputs.open(picturePath, &cause);
            if (!out) {
                fail(Simple_FILE::WriteFileError, cause);
                return;
            }
            // Copied or encoded beside the writing of the model; a picture the
            // palette has not changed is copied from its file as it is.
            pictureWritten = std::async(std::launch::async, [image = textureImage, original = textureImageOriginal,
                                                             source = textureSource, out, suffix = textureSuffix.mid(1)] {
                QString problem;
                const bool unchanged = !source.path.isEmpty() && image == original;
                writeTexturePicture(image, unchanged ? &source : nullptr, suffix, *out, &problem);
                return problem;
            });
        }
    }

    file->outputs = &outputs;
    file->save();
    file->outputs = nullptr;
    const QString pictureProblem = pictureWritten.valid() ? pictureWritten.get() : QString();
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
    if (!pictureProblem.isEmpty()) {
        fail(Simple_FILE::WriteFileError, pictureProblem);
        return;
    }
    QString cause;
    if (!outputs.commit(&cause)) {
        fail(Simple_FILE::WriteFileError, cause);
        return;
    }
    emit signal_data_export_finished();
    qCDebug(lcMesh) << "Finish data_export.";
}
