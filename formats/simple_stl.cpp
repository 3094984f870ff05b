/*
 * Reads STL, binary or ASCII, into the model's vertex and index lists, and writes the vertex list
 * back as binary STL. loadFromDevice peeks at the start of the data, works out the length a binary
 * file with that facet count would have, and hands over to readBinary or readAscii. Both readers
 * store three corners of their own for each facet, so corners are not shared and the indices
 * simply count up. save relies on that same order in threes. The byte converters fix the
 * little-endian layout for both directions.
 */
#include "formats/simple_stl.h"

#include <QFile>
#include <QIODevice>
#include <climits>
#include <cmath>
#include <cstring>

#include "app/logging.h"
#include "formats/ascii_reader.h"
#include "formats/fileaccess.h"
#include "formats/largelist.h"

using asciiread::Token;

namespace {

// 80 bytes of free header and a 4-byte facet count.
constexpr qint64 HeaderBytes = 84;
// Twelve 4-byte floats (a normal and three corners) and 2 attribute bytes: 48 + 2.
constexpr qint64 FacetBytes = 50;

// ASCII STL is text: no control characters but white space. Bytes from 0x80
// on are text too (a model name in UTF-8 or a local code page after
// "solid"); a binary body of floats almost always holds zero or small bytes.
bool looksLikeText(const QByteArray &sample)
{
    for (char ch : sample) {
        // Where char is signed, a byte from 0x80 on would be negative and fail the test against
        // 0x20 without this cast.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
            continue;
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    // An empty sample also counts as text.
    return true;
}

} // namespace

Simple_STL::Simple_STL(QObject *parent)
    : Simple_FILE(parent)
{
}

Simple_STL::~Simple_STL() = default;

int Simple_STL::convert_bytes_to_int(unsigned char *p)
{
    // The shifts are done unsigned because a top byte of 0x80 or more would overflow a signed int.
    // Such a value comes back negative, and a cast to quint32 restores it. Bytes 2c 01 00 00 give
    // 300.
    return int(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24));
}

float Simple_STL::convert_bytes_to_float(unsigned char *p)
{
    const quint32 bits = quint32(convert_bytes_to_int(p));
    float f;
    // Copying the bits avoids the undefined behaviour of reading an integer through a float
    // pointer.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void Simple_STL::convert_long_to_bytes(long v, unsigned char *p)
{
    // long has 32 or 64 bits depending on the platform; the mask keeps the low 32 either way. A
    // negative long, as convert_float_to_bytes can pass where long has 32 bits, still yields its
    // original bit pattern.
    const quint32 bits = quint32(quint64(v) & 0xffffffffu);
    p[0] = static_cast<unsigned char>(bits & 0xff);
    p[1] = static_cast<unsigned char>((bits >> 8) & 0xff);
    p[2] = static_cast<unsigned char>((bits >> 16) & 0xff);
    p[3] = static_cast<unsigned char>((bits >> 24) & 0xff);
}

void Simple_STL::convert_float_to_bytes(float v, unsigned char *p)
{
    quint32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    convert_long_to_bytes(long(bits), p);
}

void Simple_STL::load()
{
    qCDebug(lcFormats).noquote() << "load" << ImportFilePath.absoluteFilePath();
    loadFromImportPath();
    if (failed())
        emit signal_load_failed(errorCode());
}

void Simple_STL::loadFromDevice(QIODevice &device)
{
    const qint64 length = device.size();
    qCDebug(lcFormats) << "length = " << length;
    // Peeking leaves the read position alone, so the chosen reader still starts at the first byte.
    QByteArray head = device.peek(4096);
    quint32 count = 0;
    if (head.size() >= HeaderBytes) {
        count = quint32(convert_bytes_to_int(reinterpret_cast<unsigned char *>(head.data() + 80)));
        qCDebug(lcFormats) << "triNum = " << count;
    }
    // Computed in 64 bits, since a count near the top of quint32 would overflow 32. 12 facets give
    // 84 + 600 = 684 bytes.
    const qint64 binaryLength = HeaderBytes + FacetBytes * qint64(count);
    const bool text = looksLikeText(head);
    const bool binary = length >= HeaderBytes && (length == binaryLength || !text);
    // Checked before readBinary reserves memory, because the count is only what the file claims.
    if (binary && 3 * qint64(count) > limits.corners) {
        setError(ReadFileError, QStringLiteral("binary STL names %1 facets; at most %2 are read")
                                    .arg(count).arg(limits.corners / 3));
        return;
    }

    // An exact length match outweighs the look of the text, so a binary file whose first bytes all
    // pass as text is still read as binary.
    if (length >= HeaderBytes && length == binaryLength) {
        qCDebug(lcFormats) << "Binary.";
        readBinary(device, count);
    } else if (length >= HeaderBytes && !text) {
        if (length < binaryLength) {
            setError(ReadFileError, QStringLiteral("binary STL cut short: %1 facets need %2 bytes, the file has %3")
                                        .arg(count).arg(binaryLength).arg(length));
            return;
        }
        // Some writers append bytes after the last facet; the count decides.
        qCDebug(lcFormats) << "Binary." << (length - binaryLength) << "trailing bytes ignored";
        readBinary(device, count);
    } else {
        qCDebug(lcFormats) << "Ascii.";
        if (readAscii(device))
            emit signal_load_finished();
    }
}

bool Simple_STL::readBinary(QIODevice &device, quint32 count)
{
    if (device.read(HeaderBytes).size() != HeaderBytes) {
        setError(ReadFileError, QStringLiteral("STL header cut short"));
        return false;
    }
    // The limits keep this far below what a list can hold; a larger count
    // makes the reservation fail rather than wrap.
    const int corners = int(qMin<qint64>(3 * qint64(count), INT_MAX));
    largelist::reserve(vertexList, corners);
    largelist::reserve(indexList, corners);
    unsigned char record[FacetBytes];
    for (quint32 j = 0; j < count; ++j) {
        if (stopIfAbandoned(j))
            return false;
        if (device.read(reinterpret_cast<char *>(record), FacetBytes) != FacetBytes) {
            setError(ReadFileError, QStringLiteral("binary STL cut short at facet %1 of %2").arg(j).arg(count));
            return false;
        }
        // The corners are collected here first, so a facet with a bad coordinate adds nothing to
        // the lists.
        MyVector3D corners[3];
        for (int c = 0; c < 3; ++c) {
            double *xyz[3] = {&corners[c].x, &corners[c].y, &corners[c].z};
            for (int k = 0; k < 3; ++k) {
                // The first 12 bytes, the stored normal, are skipped. Corner 2's y lies at 12 + 24
                // + 4 = 40; the attribute bytes at 48 and 49 are not used.
                const float f = convert_bytes_to_float(record + 12 + 12 * c + 4 * k);
                if (!std::isfinite(f)) {
                    setError(ReadFileError, QStringLiteral("facet %1 has a coordinate that is not a number").arg(j));
                    return false;
                }
                *xyz[k] = double(f);
            }
        }
        for (int c = 0; c < 3; ++c) {
            vertexList.append(corners[c]);
            indexList.append(3 * j + unsigned(c));
        }
    }
    vertexCount = vertexList.size();
    faceCount = int(count);
    return true;
}

// Goes straight to readAscii without the length test of loadFromDevice, so binary data is not
// recognised here.
bool Simple_STL::read_STL_ascii(QString path)
{
    QFile file(path);
    QString cause;
    if (!fileaccess::openRegularFile(file, &cause)) {
        setError(ReadFileError, cause);
        return false;
    }
    return readAscii(file);
}

bool Simple_STL::readAscii(QIODevice &device)
{
    asciiread::LineReader reader(device);
    std::vector<Token> words;
    int facets = 0;
    // Vertex coordinates in file order, nine to a facet; they become corners only after the whole
    // file has passed the checks.
    QVector<double> values;
    int pendingNumbers = 0;   // numbers still owed to "normal" or "vertex"
    bool keepNumbers = false; // those of "vertex" are kept, those of "normal" dropped
    bool skipNext = false;    // the word after "end"
    bool ok = true;

    while (ok && reader.next()) {
        if (stopIfAbandoned(reader.lineNumber()))
            return false;
        asciiread::splitWords(reader.begin(), reader.end(), words);
        for (const Token &w : words) {
            // Tested before the keywords, and kept across lines, so the three numbers may be
            // spread over several lines. "facet normal 0 0 1" counts a facet, then takes and drops
            // three numbers.
            if (pendingNumbers > 0) {
                double v = 0.0;
                if (!asciiread::toDouble(w, v)) {
                    setError(ReadStlAsciiError, QStringLiteral("line %1: number expected").arg(reader.lineNumber()));
                    ok = false;
                    break;
                }
                if (keepNumbers)
                    values.append(v);
                --pendingNumbers;
            } else if (skipNext) {
                skipNext = false;
            } else if (w.equals("facet")) {
                if (3 * qint64(++facets) > limits.corners) {
                    setError(ReadStlAsciiError, QStringLiteral("line %1: more than %2 facets")
                                                    .arg(reader.lineNumber()).arg(limits.corners / 3));
                    ok = false;
                    break;
                }
            } else if (w.equals("end")) {
                // In "end facet", written as two words, the second must not count as a new facet.
                // "endfacet" is one word and matches no keyword.
                skipNext = true;
            } else if (w.equals("normal")) {
                pendingNumbers = 3;
                keepNumbers = false;
            } else if (w.equals("vertex")) {
                pendingNumbers = 3;
                keepNumbers = true;
            }
        }
    }
    vertexList.clear();
    indexList.clear();
    colorList.clear();
    uvList.clear();
    normalList.clear();
    if (!ok)
        return false;
    // The loop also ends when reading fails, so this tells a read error from the end of the file.
    if (reader.failed()) {
        setError(ReadFileError, reader.failure());
        return false;
    }
    if (pendingNumbers > 0) {
        setError(ReadStlAsciiError, QStringLiteral("file ends inside a vertex or normal"));
        return false;
    }
    // Ensures that every index used below exists: 2 facets need 18 values, and the last one read
    // is at 9 + 6 + 2 = 17.
    if (qint64(values.size()) != 9 * qint64(facets)) {
        setError(ReadStlAsciiError, QStringLiteral("%1 facets but %2 vertices").arg(facets).arg(values.size() / 3));
        return false;
    }
    vertexList.reserve(3 * facets);
    indexList.reserve(3 * facets);
    for (int i = 0; i < facets; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int at = 9 * i + 3 * c;
            vertexList.append({values.at(at), values.at(at + 1), values.at(at + 2)});
            indexList.append(unsigned(3 * i + c));
        }
    }
    vertexCount = vertexList.size();
    faceCount = facets;
    return true;
}

void Simple_STL::save()
{
    OutputSet &outputSet = beginSave();
    const QString path = exportPathWithSuffix(QStringLiteral("stl"));
    // The loop below takes corners 3f to 3f + 2 straight from vertexList, without consulting
    // indexList. The product is 64-bit so that a large faceCount cannot wrap.
    if (faceCount < 0 || vertexList.size() < 3 * qint64(faceCount)) {
        setError(WriteFileError, QStringLiteral("model lists are shorter than their counts"));
        finishSave();
        return;
    }
    // Without a normal for every corner, all facets get the zero normal.
    const bool withNormals = normalList.size() >= 3 * qint64(faceCount);

    QString cause;
    OutputFile *file = outputSet.open(path, &cause);
    if (!file) {
        setError(WriteFileError, cause);
        finishSave();
        return;
    }
    // The 80 header bytes stay zero, so looksLikeText rejects the file when it is read back.
    QByteArray out(int(HeaderBytes), '\0');
    convert_long_to_bytes(long(faceCount), reinterpret_cast<unsigned char *>(out.data() + 80));
    qCDebug(lcFormats).nospace() << "face Number : " << faceCount;

    bool ok = true;
    unsigned char record[FacetBytes];
    for (int f = 0; f < faceCount && ok; ++f) {
        MyVector3D n{0.0, 0.0, 0.0};
        if (withNormals) {
            // The mean of the three corner normals, as they stand.
            const MyVector3D &a = normalList.at(3 * f);
            const MyVector3D &b = normalList.at(3 * f + 1);
            const MyVector3D &c = normalList.at(3 * f + 2);
            n = {(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0, (a.z + b.z + c.z) / 3.0};
        }
        // The normal and the corners go to offsets 0, 12, 24 and 36, filling the record up to byte
        // 48.
        const MyVector3D *points[4] = {&n, &vertexList.at(3 * f), &vertexList.at(3 * f + 1), &vertexList.at(3 * f + 2)};
        for (int p = 0; p < 4; ++p) {
            convert_float_to_bytes(float(points[p]->x), record + 12 * p);
            convert_float_to_bytes(float(points[p]->y), record + 12 * p + 4);
            convert_float_to_bytes(float(points[p]->z), record + 12 * p + 8);
        }
        record[48] = 0;
        record[49] = 0;
        out.append(reinterpret_cast<const char *>(record), FacetBytes);
        // Output is gathered and written in pieces of about 1 MB, which bounds the memory used.
        // The first piece goes out after facet 20970, at 84 + 1048500 bytes.
        if (out.size() > (1 << 20)) {
            ok = OutputSet::write(*file, out, &cause);
            out.clear();
        }
    }
    // Writes the remainder; for a model without facets this is the header alone.
    if (ok && !out.isEmpty())
        ok = OutputSet::write(*file, out, &cause);
    if (!ok)
        setError(WriteFileError, cause);
    // Reached after success and write failure alike; the early returns above call it too, so each
    // beginSave is paired with one finishSave.
    finishSave();
}
