#pragma once
// Shared set-up of the format fuzz targets: silence the readers' debug lines
// so that libFuzzer's own output stays readable.
#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

inline void silenceQtMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
}

// A read that reports success must be consistent enough for the mesh to index:
// every corner names an existing vertex and the corners form whole triangles.
template <typename File>
void checkReadConsistency(const File &file)
{
    if (file.failed())
        return;
    for (unsigned int i : file.indexList)
        if (i >= unsigned(file.vertexList.size()))
            __builtin_trap();
    if (file.indexList.size() % 3 != 0)
        __builtin_trap();
}

// Feeds the bytes to a fresh reader of the given format and checks the result.
template <typename File>
void fuzzReader(const uint8_t *data, size_t size)
{
    QByteArray bytes = fuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    File file;
    file.loadFromDevice(buffer);
    checkReadConsistency(file);
}
