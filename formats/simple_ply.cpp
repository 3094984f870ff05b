/*
 * Reads and writes polygon models as ASCII PLY. loadFromDevice() first turns the header into a
 * list of elements with their properties, then walks the data lines in that same order, since
 * those lines carry no keywords. Vertex lines fill the position, normal and colour lists; face
 * lines are checked against the vertices read so far, cut into triangles and appended to
 * indexList, with texture coordinates per corner in uvList. At the end the header's counts are
 * compared with what was read, before faceCount changes to counting triangles. save() writes
 * indexed faces from the same lists.
 */
#include "formats/simple_ply.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QThread>
#include <QVarLengthArray>
#include <climits>
#include <cmath>

#include "app/logging.h"
#include "formats/ascii_reader.h"
#include "formats/fileaccess.h"
#include "formats/largelist.h"
#include "formats/polygonfaces.h"
#include "formats/real_format.h"

using asciiread::Token;

namespace {

struct PlyProperty {
    bool isList;
    QString name;
};

// What the reader does with a property. Position, Normal and Colour each stand for three
// neighbouring values. The values of a List are stepped over, while Corners and Uv are the lists
// of a face that are used.
enum class Role { Other, List, Position, Normal, Colour, Corners, Uv };

// One element of the header with its number of data lines. The order of the elements, and of the
// properties in each, is the order in which the data has to be read.
struct PlyElement {
    QString name;
    qint64 count = 0;
    QVector<PlyProperty> properties;
};

// Smallest data line of an element ("0\n"): bounds a header count by the
// bytes that could still follow, so a huge count cannot make us reserve.
constexpr qint64 MinLineBytes = 2;

} // namespace

Simple_PLY::Simple_PLY(QObject *parent)
    : Simple_FILE(parent)
{
}

Simple_PLY::~Simple_PLY() = default;

void Simple_PLY::load()
{
    qCDebug(lcFormats) << "Start Simple_PLY::load_PLY. : " << QThread::currentThreadId();
    if (loadFromImportPath())
        qCDebug(lcFormats) << "End Simple_PLY::load_PLY. (Return true)";
    if (failed())
        emit signal_load_failed(errorCode());
}

void Simple_PLY::loadFromDevice(QIODevice &device)
{
    asciiread::LineReader reader(device);
    std::vector<Token> words;
    QVarLengthArray<MyVector3D, 8> cornerPoints;
    polygonfaces::Corners triangles;

    // Header. Keywords are compared case-sensitively.
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QVector<PlyElement> elements;
    bool headerEnded = false;
    while (reader.next()) {
        const QString line = QString::fromUtf8(reader.begin(), int(reader.end() - reader.begin()));
        if (line == QLatin1String("end_header")) {
            headerEnded = true;
            break;
        }
        // Split keeping empty parts: a line that begins with a blank is ignored.
        const QStringList w = line.split(whitespace);
        const QString &key = w.at(0);
        if (key == QLatin1String("comment")) {
            // Exactly one blank on each side of the keyword: the name starts at a fixed column.
            if (w.size() > 1 && w.at(1) == QLatin1String("TextureFile")
                && line.startsWith(QLatin1String("comment TextureFile"))) {
                // "comment TextureFile" has 19 characters and one blank follows, so the name
                // starts at column 20 and may hold blanks itself.
                textureName = QFileInfo(asciiread::portablePath(line.mid(20)));
                qCDebug(lcFormats) << "textureName = " << textureName.fileName();
            }
        } else if (key == QLatin1String("format")) {
            if (w.size() > 1 && w.at(1).startsWith(QLatin1String("binary"))) {
                setError(ReadFileError, QStringLiteral("binary PLY (%1) is not supported").arg(w.at(1)));
                return;
            }
        } else if (key == QLatin1String("element")) {
            if (w.size() < 3) {
                setError(ReadFileError, QStringLiteral("header line %1: incomplete element").arg(reader.lineNumber()));
                return;
            }
            const bool face = w.at(1) == QLatin1String("face");
            const int code = face ? ReadPlyFacesError : ReadPlyVerticesError;
            bool ok = false;
            const qint64 count = w.at(2).toLongLong(&ok);
            if (!ok || count < 0) {
                setError(code, QStringLiteral("header line %1: bad element count '%2'").arg(reader.lineNumber()).arg(w.at(2)));
                return;
            }
            // A face has three corners at least.
            const qint64 most = face ? limits.corners / 3 : limits.vertices;
            // A huge count fails here, before a data line is read. Elements other than faces are
            // held to the vertex limit, whether the reader uses them or not.
            if (count > most) {
                setError(code, QStringLiteral("header names %1 %2 elements; at most %3 are read")
                                   .arg(count).arg(w.at(1)).arg(most));
                return;
            }
            PlyElement e;
            e.name = w.at(1);
            e.count = count;
            elements.append(e);
            if (e.name == QLatin1String("vertex"))
                vertexCount = int(count);
            else if (face)
                faceCount = int(count);
        } else if (key == QLatin1String("property")) {
            const bool isList = w.size() > 1 && w.at(1) == QLatin1String("list");
            // A property belongs to the element named last before it, so one that precedes them
            // all is refused. "property list uchar int vertex_indices" has its name in the fifth
            // word, "property float x" in the third.
            if ((isList && w.size() < 5) || (!isList && w.size() < 3) || elements.isEmpty()) {
                setError(ReadFileError, QStringLiteral("header line %1: malformed property").arg(reader.lineNumber()));
                return;
            }
            elements.last().properties.append({isList, isList ? w.at(4) : w.at(2)});
        }
    }
    if (reader.failed()) {
        setError(ReadFileError, reader.failure());
        return;
    }
    if (!headerEnded) {
        setError(ReadFileError, QStringLiteral("file ends before end_header"));
        return;
    }
    // The picture can be read while the geometry is.
    if (textureNameKnown && !textureName.filePath().isEmpty())
        textureNameKnown(textureName);

    qint64 bytesLeft = device.size() - device.pos();
    if (device.isSequential() || bytesLeft < 0)
        bytesLeft = 0;
    // With 100 bytes left, room is reserved for at most 51 lines, whatever the header says. The
    // cap of INT_MAX / 3 keeps the later multiplication by three from overflowing. This bounds the
    // reserving alone; the lists may still grow past it.
    const int reserveLimit = int(qMin<qint64>(bytesLeft / MinLineBytes + 1, INT_MAX / 3));

    int facesRead = 0;
    for (const PlyElement &element : qAsConst(elements)) {
        const bool isVertex = element.name == QLatin1String("vertex");
        const bool isFace = element.name == QLatin1String("face");
        const QVector<PlyProperty> &props = element.properties;

        // What each property is, decided once for all lines: "x", "nx" and
        // "red" each take the two properties after them; the face's corner
        // list and optional per-corner texture coordinates stand anywhere.
        QVarLengthArray<Role, 16> roles;
        int listProps = 0;
        for (const PlyProperty &p : props) {
            Role role = p.isList ? Role::List : Role::Other;
            if (isVertex) {
                if (p.isList)
                    role = Role::List;
                else if (p.name == QLatin1String("x"))
                    role = Role::Position;
                else if (p.name == QLatin1String("nx"))
                    role = Role::Normal;
                else if (p.name == QLatin1String("red"))
                    role = Role::Colour;
            } else if (p.name == QLatin1String("vertex_indices") || p.name == QLatin1String("texcoord")) {
                // The count tells the layouts apart: one name means corners alone, two mean
                // corners with texture coordinates. A face with only texcoord gets through here
                // but fails at its first line, where no corner list is found.
                ++listProps;
                if (p.isList)
                    role = p.name == QLatin1String("texcoord") ? Role::Uv : Role::Corners;
            }
            roles.append(role);
        }
        bool faceLayoutKnown = isFace && !props.isEmpty() && (listProps == 1 || listProps == 2);
        if (isFace && !faceLayoutKnown)
            qCDebug(lcFormats) << "ERROR: Unknown PLY file format.";
        const bool wantUv = listProps == 2;

        if (isVertex) {
            const int expected = int(qMin<qint64>(element.count, reserveLimit));
            largelist::reserve(vertexList, expected);
            if (roles.contains(Role::Normal))
                largelist::reserve(normalList, expected);
            if (roles.contains(Role::Colour))
                largelist::reserve(colorList, expected);
        }
        if (isFace && faceLayoutKnown) {
            largelist::reserve(indexList, int(qMin<qint64>(element.count, reserveLimit)) * 3);
            if (wantUv)
                largelist::reserve(uvList, indexList.capacity());
        }

        for (qint64 row = 0; row < element.count; ++row) {
            if (stopIfAbandoned(reader.lineNumber()))
                return;
            if (!reader.next()) {
                if (reader.failed())
                    setError(ReadFileError, reader.failure());
                else if (isFace)
                    setError(ReadPlyFacesError, QStringLiteral("file ends after %1 of %2 faces").arg(row).arg(element.count));
                else
                    setError(ReadPlyVerticesError, QStringLiteral("file ends after %1 of %2 %3 lines").arg(row).arg(element.count).arg(element.name));
                break;
            }
            // Lines the reader does not use must still be read one by one, or the next element
            // would start on the wrong line. Faces of an unknown layout are passed over in this
            // way, and the count check at the end then reports them.
            if (!isVertex && !(isFace && faceLayoutKnown))
                continue;
            asciiread::splitWords(reader.begin(), reader.end(), words);
            const int nWords = int(words.size());

            if (isVertex) {
                bool ok = true;
                qint64 shift = 0;
                // p numbers the properties, and shift is the number of extra words taken by lists
                // before them. A list "2 7 8" at the start has its count at word 0 and adds 2, so
                // the next property, p = 1, is found at word 3.
                for (int p = 0; ok && p < roles.size(); ++p) {
                    const qint64 at = p + shift;
                    const Role role = roles[p];
                    if (role == Role::List) {
                        qint64 n = 0;
                        ok = at < nWords && asciiread::toInt64(words[size_t(at)], n) && n >= 0 && n <= nWords;
                        shift += n;
                        continue;
                    }
                    if (role == Role::Other)
                        continue;
                    if (at + 2 >= nWords) {
                        ok = false;
                        break;
                    }
                    double v[3];
                    for (int k = 0; k < 3 && ok; ++k)
                        ok = asciiread::toDouble(words[size_t(at + k)], v[k]);
                    if (!ok)
                        break;
                    if (role == Role::Position)
                        vertexList.append({v[0], v[1], v[2]});
                    else if (role == Role::Normal)
                        normalList.append({v[0], v[1], v[2]});
                    else
                        colorList.append(QVector4D(float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f, 1.0f));
                    // Together with the loop's own step this passes all three values: with x y z
                    // nx ny nz, x is handled at p = 0 and nx at p = 3.
                    p += 2;
                }
                if (!ok) {
                    setError(ReadPlyVerticesError, QStringLiteral("line %1: malformed vertex").arg(reader.lineNumber()));
                    break;
                }
                continue;
            }

            // Face line: walk the properties, taking the corner list and the
            // texture coordinates wherever they stand.
            bool ok = true;
            // at is the word where the next property starts. A line "3 0 1 2 6" followed by six
            // coordinates has 11 words: the first list sets cornersAt to 1 and moves at to 4, the
            // second sets uvAt to 5 and moves at to 11.
            int at = 0;
            int cornersAt = -1;
            qint64 corners = 0;
            int uvAt = -1;
            qint64 uvValues = 0;
            for (int p = 0; ok && p < roles.size(); ++p) {
                if (roles[p] != Role::List && roles[p] != Role::Corners && roles[p] != Role::Uv) {
                    ok = at < nWords;
                    ++at;
                    continue;
                }
                qint64 n = 0;
                // nWords - at - 1 is what remains after the count itself. A list that claims more
                // values than the line holds fails here, so the reads further down need no bounds
                // check.
                ok = at < nWords && asciiread::toInt64(words[size_t(at)], n) && n >= 0 && n <= nWords - at - 1;
                if (!ok)
                    break;
                if (roles[p] == Role::Corners) {
                    cornersAt = at + 1;
                    corners = n;
                } else if (roles[p] == Role::Uv) {
                    uvAt = at + 1;
                    uvValues = n;
                }
                at += int(n) + 1;
            }
            // A face needs three corners or more and, where texture coordinates are expected,
            // exactly two numbers for each. An index still at -1 means that the list was not among
            // the properties.
            if (ok)
                ok = cornersAt >= 0 && corners >= 3 && (!wantUv || (uvAt >= 0 && uvValues == 2 * corners));
            // A face of n corners is reckoned as n - 2 triangles of three entries, so 5 corners
            // add 9. This limit and the next are tested before the corners are collected.
            if (ok && indexList.size() + 3 * (corners - 2) > limits.corners) {
                setError(ReadPlyFacesError, QStringLiteral("line %1: the faces have more than %2 corners")
                                                .arg(reader.lineNumber()).arg(limits.corners));
                break;
            }
            if (ok && corners > limits.faceCorners) {
                setError(ReadPlyFacesError, QStringLiteral("line %1: a face of %2 corners; at most %3 are taken")
                                                .arg(reader.lineNumber()).arg(corners).arg(limits.faceCorners));
                break;
            }
            QVarLengthArray<unsigned int, 8> idx;
            QVarLengthArray<QVector2D, 8> uv;
            for (qint64 k = 0; ok && k < corners; ++k) {
                qint64 i = 0;
                // Indices count from 0 and must name a vertex already read, so the vertex element
                // has to stand before the faces. A refused value is still appended, but the error
                // below ends the loop before idx is used.
                ok = asciiread::toInt64(words[size_t(cornersAt + k)], i) && i >= 0 && i < vertexList.size();
                idx.append(unsigned(i));
                if (ok && wantUv) {
                    float u = 0, v = 0;
                    ok = asciiread::toFloat(words[size_t(uvAt + 2 * k)], u)
                        && asciiread::toFloat(words[size_t(uvAt + 2 * k + 1)], v);
                    uv.append(QVector2D(u, v));
                }
            }
            if (!ok) {
                setError(ReadPlyFacesError, QStringLiteral("line %1: malformed face or vertex index out of range").arg(reader.lineNumber()));
                break;
            }
            if (corners == 3) {
                // A triangle is its own split; most files hold nothing else.
                for (int c = 0; c < 3; ++c) {
                    indexList.append(idx[c]);
                    if (wantUv)
                        uvList.append(uv[c]);
                }
                // Counts faces as the file does, not triangles, because the header's count is
                // compared with it at the end.
                ++facesRead;
                continue;
            }
            cornerPoints.clear();
            for (unsigned int v : idx)
                cornerPoints.append(vertexList.at(int(v)));
            if (!splitFace(cornerPoints.constData(), cornerPoints.size(), triangles, reader.lineNumber(), ReadPlyFacesError))
                break;
            for (int c : triangles) {
                indexList.append(idx[c]);
                if (wantUv)
                    uvList.append(uv[c]);
            }
            ++facesRead;
        }
        // The breaks above leave only the loop over the lines. This keeps the remaining elements
        // from being read after an error, and skips the count checks.
        if (failed())
            return;
    }

    // This also catches a vertex element without an x property, whose lines pass without adding a
    // position.
    if (vertexCount != vertexList.size())
        setError(ReadPlyVerticesError, QStringLiteral("header names %1 vertices, %2 read").arg(vertexCount).arg(vertexList.size()));
    if (faceCount != facesRead)
        setError(ReadPlyFacesError, QStringLiteral("header names %1 faces, %2 read").arg(faceCount).arg(facesRead));
    // From here on faceCount counts triangles, as for the other formats.
    faceCount = indexList.size() / 3;
}

void Simple_PLY::save()
{
    OutputSet &outputSet = beginSave();
    const QString path = exportPathWithSuffix(QStringLiteral("ply"));
    const bool withUv = !uvList.isEmpty();
    const bool withColour = !colorList.isEmpty();
    // Colours go by vertex, texture coordinates by corner: 12 faces need 36 entries in indexList
    // and uvList but may share 8 vertices. The loops below rely on these lengths and do not check
    // them again.
    if (vertexCount < 0 || faceCount < 0 || vertexList.size() < vertexCount || indexList.size() < 3 * faceCount
        || (withUv && uvList.size() < 3 * faceCount) || (withColour && colorList.size() < vertexCount)) {
        setError(WriteFileError, QStringLiteral("model lists are shorter than their counts"));
        finishSave();
        return;
    }

    QString cause;
    OutputFile *file = outputSet.open(path, &cause);
    if (!file) {
        setError(WriteFileError, cause);
        finishSave();
        return;
    }

    QByteArray header;
    // The TextureFile comment is the one loadFromDevice() looks for, with a single blank before
    // the name. Only the file name is stored, without its folder.
    header += "ply\nformat ascii 1.0\ncomment HLV generated\ncomment TextureFile ";
    header += textureName.fileName().toUtf8();
    header += "\nelement vertex ";
    header += QByteArray::number(vertexCount);
    header += "\nproperty float x\nproperty float y\nproperty float z\n";
    if (withColour)
        header += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    header += "element face ";
    header += QByteArray::number(faceCount);
    header += "\nproperty list uchar int vertex_indices\n";
    if (withUv)
        header += "property list uchar float texcoord\n";
    header += "end_header\n";
    bool ok = OutputSet::write(*file, header, &cause);

    TextBlock out;
    auto flushIfFull = [&]() {
        if (out.full()) {
            ok = ok && OutputSet::write(*file, QByteArray::fromRawData(out.data(), out.size()), &cause);
            out.clear();
        }
    };
    for (int i = 0; i < vertexCount && ok; ++i) {
        const MyVector3D &v = vertexList.at(i);
        char *p = out.at();
        p = realfmt::put(p, v.x);
        *p++ = ' ';
        p = realfmt::put(p, v.y);
        *p++ = ' ';
        p = realfmt::put(p, v.z);
        if (withColour) {
            const QVector4D &c = colorList.at(i);
            for (int k = 0; k < 3; ++k) {
                *p++ = ' ';
                // Colours run from 0 to 1 in memory and from 0 to 255 in the file: 0.5 gives
                // 127.5, which is rounded to 128. Values outside are clamped to what the declared
                // uchar can hold.
                p = realfmt::put(p, quint64(qBound(0, int(std::lround(c[k] * 255.0f)), 255)));
            }
        }
        *p++ = '\n';
        out.advance(p);
        flushIfFull();
    }
    for (int f = 0; f < faceCount && ok; ++f) {
        char *p = out.at();
        *p++ = '3';
        for (int k = 0; k < 3; ++k) {
            *p++ = ' ';
            p = realfmt::put(p, quint64(indexList.at(3 * f + k)));
        }
        // Two numbers for each of three corners make 6, the count the reader insists on for a
        // triangle. uvList is addressed by corner, with 3 * f + k itself, and not through
        // indexList.
        if (withUv) {
            *p++ = ' ';
            *p++ = '6';
            for (int k = 0; k < 3; ++k) {
                const QVector2D &uv = uvList.at(3 * f + k);
                *p++ = ' ';
                p = realfmt::put(p, uv.x());
                *p++ = ' ';
                p = realfmt::put(p, uv.y());
            }
        }
        *p++ = '\n';
        out.advance(p);
        flushIfFull();
    }
    // Writes the last, partly filled block; without it the file would lack its final lines.
    if (ok && out.size() > 0)
        ok = OutputSet::write(*file, QByteArray::fromRawData(out.data(), out.size()), &cause);
    if (!ok)
        setError(WriteFileError, cause);
    finishSave();
}
