/*
 * Reads and writes polygon models as OBJ text together with the MTL libraries that name their
 * pictures. loadFromDevice() goes through the text line by line: vertices and texture coordinates
 * go into lists, and each face is cut into triangles whose corners are appended to indexList and
 * uvList. Material lines feed m_materials, and libraries are opened once both an mtllib and a
 * usemtl line have been met, in whichever order. After the last line, the pictures of the
 * materials in use settle textureName. save() expects another layout, three consecutive vertices
 * for each face, and numbers the corners by counting.
 */
#include "formats/simple_obj.h"

#include <QFile>
#include <QIODevice>
#include <QThread>
#include <QVarLengthArray>
#include <cstring>

#include "app/logging.h"
#include "formats/ascii_reader.h"
#include "formats/fileaccess.h"
#include "formats/polygonfaces.h"
#include "formats/real_format.h"

using asciiread::Token;

namespace {

// Text after the keyword and one separator, as names in OBJ and MTL lines
// may contain blanks; trailing white space is not part of the name.
QString restOfLine(const char *lineEnd, const Token &keyword)
{
    // One separator is stepped over, so "usemtl  red" with two blanks gives " red"; material names
    // are trimmed by the callers for that reason. For a line that ends with the keyword, the bound
    // gives an empty string.
    const char *p = keyword.end < lineEnd ? keyword.end + 1 : lineEnd;
    QString s = QString::fromUtf8(p, int(lineEnd - p));
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// OBJ numbers are 1-based; negative ones count back from the last entry.
bool resolveIndex(const Token &t, int available, int &out)
{
    qint64 i = 0;
    if (!asciiread::toInt64(t, i) || i == 0)
        return false;
    // With 8 entries, 1 gives 0, 8 gives 7, -1 gives 7 and -8 gives 0, while 9 and -9 are refused.
    // The sum is made in 64 bits, so a huge number cannot wrap into the range. out is set only on
    // success.
    const qint64 r = i > 0 ? i - 1 : available + i;
    if (r < 0 || r >= available)
        return false;
    out = int(r);
    return true;
}

// A model names a handful of material libraries; more "mtllib" lines or
// files than this are not read.
constexpr int MaxLibraries = 16;

// The files an "mtllib" line names beside the model, by file name as the
// picture is looked for: one whose name may hold blanks, or several
// separated by blanks. The whole text is one name where a file of that name
// is there, otherwise each word is one.
QStringList libraryFiles(const QString &folder, const QString &named)
{
    const QString whole = QFileInfo(asciiread::portablePath(named)).fileName();
    if (whole.isEmpty())
        return {};
    const QFileInfo there(folder + QLatin1Char('/') + whole);
    const QStringList words = named.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // exists() follows a link and is false when the target is gone, so isSymLink() keeps such a
    // link as one whole name. For "old chair.mtl" without a file of that name, the two words "old"
    // and "chair.mtl" are returned.
    if (there.exists() || there.isSymLink() || words.size() < 2)
        return {whole};
    QStringList files;
    for (const QString &word : words.mid(0, MaxLibraries)) {
        const QString file = QFileInfo(asciiread::portablePath(word)).fileName();
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

} // namespace

Simple_OBJ::Simple_OBJ(QObject *parent)
    : Simple_FILE(parent)
{
}

Simple_OBJ::~Simple_OBJ() = default;

void Simple_OBJ::load()
{
    qCDebug(lcFormats) << "Start Simple_OBJ::load_OBJ. : " << QThread::currentThreadId();
    if (!loadFromImportPath())
        qCDebug(lcFormats) << "End Simple_OBJ::load_OBJ. (Return false)";
    if (failed())
        emit signal_load_failed(errorCode());
}

void Simple_OBJ::loadFromDevice(QIODevice &device)
{
    // The counts and the library state start afresh. m_materials is left as it is, because
    // materials given to readMaterialLibrary() beforehand must still be found. The geometry lists
    // are not emptied here either: they have to be empty on entry, or the file's vertex numbers
    // would point at older entries.
    vertexCount = 0;
    faceCount = 0;
    int texcoordLines = 0;
    bool someCornersWithoutUv = false;
    bool pictureAnnounced = false;
    bool librariesLeftOut = false;
    m_librariesNamed.clear();
    m_librariesTaken = 0;
    m_librariesOpened.clear();
    m_librariesFull = false;
    m_materialNamed = false;

    asciiread::LineReader reader(device);
    std::vector<Token> words;
    std::vector<Token> parts;
    QVarLengthArray<int, 8> cornerVertex;
    QVarLengthArray<int, 8> cornerUv;
    QVarLengthArray<MyVector3D, 8> cornerPoints;
    polygonfaces::Corners triangles;

    while (reader.next()) {
        if (stopIfAbandoned(reader.lineNumber()))
            return;
        asciiread::splitWords(reader.begin(), reader.end(), words);
        if (words.empty())
            continue;
        const Token &key = words[0];
        const int n = int(words.size());
        const qint64 line = reader.lineNumber();

        if (key.equals("v")) {
            if (++vertexCount > limits.vertices) {
                setError(ReadFileError, QStringLiteral("line %1: more than %2 vertices").arg(line).arg(limits.vertices));
                return;
            }
            double c[3];
            bool ok = n >= 4;
            for (int k = 0; ok && k < 3; ++k)
                ok = asciiread::toDouble(words[size_t(1 + k)], c[k]);
            if (!ok) {
                // Later faces number their corners by vertex line: a vertex
                // we cannot read would shift every one of them.
                setError(ReadFileError, QStringLiteral("line %1: malformed vertex").arg(line));
                return;
            }
            vertexList.append({c[0], c[1], c[2]});
            // Seven words are "v x y z r g b". Other lengths count as uncoloured, so the fourth
            // coordinate in "v x y z w" is passed over.
            if (n == 7) {
                float rgb[3];
                for (int k = 0; ok && k < 3; ++k)
                    ok = asciiread::toFloat(words[size_t(4 + k)], rgb[k]);
                if (!ok) {
                    setError(ReadFileError, QStringLiteral("line %1: malformed vertex colour").arg(line));
                    return;
                }
                // Vertices read before the first coloured one are white.
                while (colorList.size() < vertexList.size() - 1)
                    colorList.append(QVector4D(1.0f, 1.0f, 1.0f, 1.0f));
                // If the third vertex is the first with a colour, the loop above has added two
                // white entries and this makes three. colorList then matches vertexList entry for
                // entry, which is why later plain vertices get a white entry too.
                colorList.append(QVector4D(rgb[0], rgb[1], rgb[2], 1.0f));
            } else if (!colorList.isEmpty()) {
                colorList.append(QVector4D(1.0f, 1.0f, 1.0f, 1.0f));
            }
        } else if (key.equals("vt")) {
            // A file of texture coordinates alone would otherwise fill memory
            // before any face could fail it.
            if (texcoordLines >= limits.corners) {
                setError(ReadFileError, QStringLiteral("line %1: more than %2 texture coordinates")
                                            .arg(line).arg(limits.corners));
                return;
            }
            float u = 0.0f, v = 0.0f;
            bool ok = n >= 2 && asciiread::toFloat(words[1], u);
            if (ok && n >= 3)
                ok = asciiread::toFloat(words[2], v);
            if (!ok) {
                setError(ReadFileError, QStringLiteral("line %1: malformed texture coordinate").arg(line));
                return;
            }
            texcoordTable.append(QVector2D(u, v));
            ++texcoordLines;
        } else if (key.equals("f")) {
            if (n < 4) {
                setError(ReadFileError, QStringLiteral("line %1: face with fewer than three corners").arg(line));
                return;
            }
            if (n - 1 > limits.faceCorners) {
                setError(ReadFileError, QStringLiteral("line %1: a face of %2 corners; at most %3 are taken")
                                            .arg(line).arg(n - 1).arg(limits.faceCorners));
                return;
            }
            cornerVertex.clear();
            cornerUv.clear();
            for (int k = 1; k < n; ++k) {
                // v, v/t, v//n or v/t/n
                parts.clear();
                const char *p = words[size_t(k)].begin;
                const char *end = words[size_t(k)].end;
                const char *start = p;
                // Runs one step beyond the last character so that the final part is closed as
                // well; the end is tested first, so *end is not read. "7//3" yields "7", "" and
                // "3", while a plain "7" yields one part, so parts[0] exists for any word.
                for (; p <= end; ++p) {
                    if (p == end || *p == '/') {
                        parts.push_back({start, p});
                        start = p + 1;
                    }
                }
                int vi = 0;
                // Only vertices read so far count: a face cannot name a vertex that comes later in
                // the file, and -1 is the latest vertex above this line.
                if (!resolveIndex(parts[0], vertexList.size(), vi)) {
                    setError(ReadFileError, QStringLiteral("line %1: vertex number %2 out of range")
                                                .arg(line).arg(QString::fromUtf8(parts[0].bytes())));
                    return;
                }
                cornerVertex.append(vi);
                // While no vt line has been read, references to texture coordinates are passed
                // over, so a file that writes "1/1" without having any still loads. An empty
                // middle part, as in "1//1", counts as none. The third part, the normal, is not
                // used.
                if (parts.size() > 1 && parts[1].size() > 0 && texcoordLines > 0) {
                    int ti = 0;
                    if (!resolveIndex(parts[1], texcoordTable.size(), ti)) {
                        setError(ReadFileError, QStringLiteral("line %1: texture coordinate number %2 out of range")
                                                    .arg(line).arg(QString::fromUtf8(parts[1].bytes())));
                        return;
                    }
                    cornerUv.append(ti);
                }
            }
            // A face has coordinates for all its corners or is treated as having none: "1/1 2/2 3"
            // gives two for three corners, so withUv is false.
            const bool withUv = cornerUv.size() == cornerVertex.size();
            if (!withUv)
                someCornersWithoutUv = true;
            // A face of n corners is reckoned as n - 2 triangles, so a quad adds 6 entries and a
            // pentagon 9. The test comes before anything is appended and is made in 64 bits.
            if (indexList.size() + 3 * qint64(cornerVertex.size() - 2) > limits.corners) {
                setError(ReadFileError, QStringLiteral("line %1: the faces have more than %2 corners")
                                            .arg(line).arg(limits.corners));
                return;
            }
            cornerPoints.clear();
            for (int v : cornerVertex)
                cornerPoints.append(vertexList.at(v));
            if (!splitFace(cornerPoints.constData(), cornerPoints.size(), triangles, line, ReadFileError))
                return;
            // The entries of triangles are places within this face, not vertex numbers. With the
            // corners 10, 11, 12 and 13, an entry of 3 stands for vertex 13, and the same place
            // picks that corner's texture coordinate.
            for (int c : triangles) {
                indexList.append(unsigned(cornerVertex[c]));
                if (withUv)
                    uvList.append(texcoordTable.at(cornerUv[c]));
            }
            faceCount += triangles.size() / 3;
            // The picture can be read while the faces are; it is the model's
            // unless later faces use another.
            const QFileInfo picture = m_materials.faceRead();
            if (!pictureAnnounced && !picture.fileName().isEmpty() && textureNameKnown) {
                pictureAnnounced = true;
                textureNameKnown(picture);
            }
        } else if (key.equals("mtllib")) {
            mtlFileName = restOfLine(reader.end(), key);
            if (m_librariesNamed.size() < MaxLibraries) {
                m_librariesNamed.append(mtlFileName);
            } else if (!librariesLeftOut) {
                librariesLeftOut = true;
                qCDebug(lcFormats) << "line" << line << ": more than" << MaxLibraries
                                   << "material libraries; the rest are not read";
            }
            readNamedLibraries();
        } else if (key.equals("usemtl")) {
            materialName = restOfLine(reader.end(), key);
            m_materials.use(materialName.trimmed());
            // Has to be set before the call below, which returns at once while it is false.
            // Libraries named ahead of the first usemtl are read at this point.
            m_materialNamed = true;
            readNamedLibraries();
        }
    }
    if (reader.failed()) {
        setError(ReadFileError, reader.failure());
        return;
    }
    // uvList has to run parallel to indexList or be empty. Faces without coordinates added no
    // entries to it, so whatever follows them would be shifted.
    if (someCornersWithoutUv && !uvList.isEmpty()) {
        // Texture coordinates are used per corner or not at all.
        qCDebug(lcFormats) << "some faces carry no texture coordinates; the model is read without them";
        uvList.clear();
    }
    texturePictures = m_materials.picturesInUse();
    // A single picture stands for the whole model only if the faces agree on it. With none or
    // several, textureName is empty and texturePictures alone tells which are used.
    textureName = texturePictures.size() == 1 ? texturePictures.first() : QFileInfo();
    if (texturePictures.size() > 1) {
        QStringList names;
        for (const QFileInfo &picture : qAsConst(texturePictures))
            names.append(picture.filePath());
        qCDebug(lcFormats).noquote() << "the faces use" << texturePictures.size()
                                     << "pictures, none of which is the whole model's:" << names.join(QStringLiteral(", "));
    }
    qCDebug(lcFormats) << "End Simple_OBJ::load_OBJ. (Return true)";
}

void Simple_OBJ::clear()
{
    Simple_FILE::clear();
    m_materials.clear();
}

// A model read from a device without an import path has no folder to look in, so its named
// libraries stay unread.
void Simple_OBJ::readNamedLibraries()
{
    // Only an OBJ that uses a material reads its libraries, each once.
    if (!m_materialNamed || ImportFilePath.filePath().isEmpty())
        return;
    // The position moves on before the files are opened, so a line whose library fails is not
    // tried again, and a later call goes on with the lines added since.
    while (m_librariesTaken < m_librariesNamed.size()) {
        const QString named = m_librariesNamed.at(m_librariesTaken++);
        for (const QString &file : libraryFiles(ImportFilePath.absolutePath(), named))
            readLibraryBeside(file);
    }
}

void Simple_OBJ::readLibraryBeside(const QString &fileName)
{
    if (m_librariesOpened.contains(fileName))
        return;
    // One mtllib line can name several files, so the limit on lines does not bound the files; this
    // one does. The flag keeps the message to one per load.
    if (m_librariesOpened.size() >= MaxLibraries) {
        if (!m_librariesFull)
            qCDebug(lcFormats) << "more than" << MaxLibraries << "material libraries; not read:" << fileName << "and the rest";
        m_librariesFull = true;
        return;
    }
    m_librariesOpened.insert(fileName);
    // The library is looked for beside the model, by file name only, as
    // the picture is: a name such as "../../dev/zero" reaches nothing else.
    const QString mtlPath = ImportFilePath.absolutePath() + QLatin1Char('/') + fileName;
    qCDebug(lcFormats) << "mtlPathString = " << mtlPath;
    QFile mtl(mtlPath);
    QString cause;
    if (!fileaccess::openFileBeside(mtl, &cause)) {
        // The geometry stays; the model is simply without picture, and the
        // mesh model tells why (the first library that failed).
        if (materialLibraryProblem.isEmpty())
            materialLibraryProblem = cause;
        return;
    }
    const QString failure = readMaterialLibrary(mtl);
    if (!failure.isEmpty() && materialLibraryProblem.isEmpty())
        materialLibraryProblem = QStringLiteral("cannot read %1: %2").arg(mtlPath, failure);
}

// Takes newmtl and map_Kd lines and passes over the others. setPicture() is given no material
// name, so it has to come after the define() it belongs to.
QString Simple_OBJ::readMaterialLibrary(QIODevice &device)
{
    qCDebug(lcFormats) << "mtl file reading...";
    asciiread::LineReader reader(device);
    std::vector<Token> words;
    while (reader.next()) {
        asciiread::splitWords(reader.begin(), reader.end(), words);
        if (words.size() < 2)
            continue;
        if (words[0].equals("newmtl")) {
            m_materials.define(restOfLine(reader.end(), words[0]).trimmed());
            continue;
        }
        if (!words[0].equals("map_Kd"))
            continue;
        // Without options the whole text is the name, so "wood floor.png" keeps its blank. With
        // "-s 1 1 1 wood.png" the text starts with a dash and the last word, "wood.png", is taken.
        QString name = restOfLine(reader.end(), words[0]);
        // Map options ("-s 1 1 1 tex.png") come before the file name.
        if (name.startsWith(QLatin1Char('-')))
            name = QString::fromUtf8(words.back().bytes());
        // Written on any system: ".\\tex.jpg" names tex.jpg as "./tex.jpg" does.
        const QFileInfo picture(asciiread::portablePath(name));
        m_materials.setPicture(picture);
        qCDebug(lcFormats) << "texture Name = " << picture.fileName();
    }
    m_materials.endLibrary();
    qCDebug(lcFormats) << "mtl file end of reading...";
    return reader.failed() ? reader.failure() : QString();
}

void Simple_OBJ::save()
{
    OutputSet &outputSet = beginSave();
    const QString base = ExportFilePath.completeBaseName();
    const QString objPath = exportPathWithSuffix(QStringLiteral("obj"));
    const QString mtlPath = exportPathWithSuffix(QStringLiteral("mtl"));
    const bool withUv = !uvList.isEmpty();
    // Normals are written if there is one for each vertex and are otherwise left out without an
    // error. Colours give way to texture coordinates.
    const bool withNormals = normalList.size() >= vertexCount;
    const bool withColour = !colorList.isEmpty() && !withUv;
    // Face lines number their corners straight through from 1, without consulting indexList, so 12
    // faces need 36 vertices. Lists that are too short are caught here because the loops below
    // index them without further checks.
    if (vertexCount < 0 || faceCount < 0 || vertexList.size() < vertexCount || 3 * faceCount > vertexCount
        || (withUv && uvList.size() < vertexCount) || (withColour && colorList.size() < vertexCount)) {
        setError(WriteFileError, QStringLiteral("model lists are shorter than their counts"));
        finishSave();
        return;
    }

    QString cause;
    OutputFile *obj = outputSet.open(objPath, &cause);
    // Both files are opened before anything is written, so a textured model fails early if either
    // cannot be opened.
    OutputFile *mtl = obj && withUv ? outputSet.open(mtlPath, &cause) : nullptr;
    if (!obj || (withUv && !mtl)) {
        setError(WriteFileError, cause);
        finishSave();
        return;
    }

    TextBlock out;
    bool ok = true;
    // fromRawData() shares the block's bytes instead of copying them, so the write has to come
    // before clear(). After a failed write nothing more is sent.
    auto flushIfFull = [&]() {
        if (out.full()) {
            ok = ok && OutputSet::write(*obj, QByteArray::fromRawData(out.data(), out.size()), &cause);
            out.clear();
        }
    };
    auto putXYZ = [](char *p, double x, double y, double z) {
        p = realfmt::put(p, x);
        *p++ = ' ';
        p = realfmt::put(p, y);
        *p++ = ' ';
        return realfmt::put(p, z);
    };
    for (int i = 0; i < vertexCount && ok; ++i) {
        const MyVector3D &v = vertexList.at(i);
        // A whole vertex record is built here and only then counted in by advance(). The room is
        // not checked within a record, so the longest one must fit into what a block that is not
        // yet full has left.
        char *p = out.at();
        *p++ = 'v';
        *p++ = ' ';
        p = putXYZ(p, v.x, v.y, v.z);
        if (withColour) {
            const QVector4D &c = colorList.at(i);
            *p++ = ' ';
            p = putXYZ(p, c.x(), c.y(), c.z());
        }
        *p++ = '\n';
        if (withNormals) {
            const MyVector3D &nv = normalList.at(i);
            *p++ = 'v';
            *p++ = 'n';
            *p++ = ' ';
            p = putXYZ(p, nv.x, nv.y, nv.z);
            *p++ = '\n';
        }
        if (withUv) {
            const QVector2D &uv = uvList.at(i);
            *p++ = 'v';
            *p++ = 't';
            *p++ = ' ';
            p = realfmt::put(p, uv.x());
            *p++ = ' ';
            p = realfmt::put(p, uv.y());
            *p++ = '\n';
        }
        out.advance(p);
        flushIfFull();
    }
    // These lines go out directly, so the vertices still in the block must be written first, and
    // both must precede the faces they apply to. Clearing the block keeps those vertices from
    // being written twice.
    if (ok && withUv) {
        const QByteArray lines = "mtllib " + (base + QStringLiteral(".mtl")).toUtf8() + "\nusemtl material_\n";
        ok = OutputSet::write(*obj, QByteArray::fromRawData(out.data(), out.size()), &cause)
            && OutputSet::write(*obj, lines, &cause);
        out.clear();
    }
    for (int f = 0; f < faceCount && ok; ++f) {
        char *p = out.at();
        *p++ = 'f';
        for (int k = 3 * f + 1; k <= 3 * f + 3; ++k) {
            *p++ = ' ';
            char *num = p;
            p = realfmt::put(p, quint64(k));
            const size_t digits = size_t(p - num);
            // k/k/k, k/k or k//k: the corner's vertex, texture coordinate and normal share its number.
            if (withUv) {
                *p++ = '/';
                std::memcpy(p, num, digits);
                p += digits;
            }
            if (withNormals) {
                *p++ = '/';
                if (!withUv)
                    *p++ = '/';
                std::memcpy(p, num, digits);
                p += digits;
            }
        }
        *p++ = '\n';
        out.advance(p);
        flushIfFull();
    }
    if (ok && out.size() > 0)
        ok = OutputSet::write(*obj, QByteArray::fromRawData(out.data(), out.size()), &cause);

    if (ok && withUv) {
        QByteArray text = "newmtl material_\n"
                          "Ka 1.000000 1.000000 1.000000\n"
                          "Kd 1.000000 1.000000 1.000000\n"
                          "Ks 1.000000 1.000000 1.000000\n"
                          "d 1.000000\n"
                          "Tr 0.000000\n"
                          "illum 2\n"
                          "Ns 0.000000\n";
        // The picture is named after the exported model and keeps its own suffix: "wood.png" on a
        // model saved as "chair" gives "map_Kd chair.png". Only the name is written here, not the
        // picture.
        if (!textureName.suffix().isEmpty())
            text += "map_Kd " + (base + QLatin1Char('.') + textureName.suffix()).toUtf8() + '\n';
        ok = OutputSet::write(*mtl, text, &cause);
    }
    if (!ok)
        setError(WriteFileError, cause);
    finishSave();
}
