// libFuzzer target for the STL reader.
#include "fuzz/fuzz_common.h"
#include "formats/simple_stl.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = fuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Simple_STL file;
    file.loadFromDevice(buffer);
    // A successful read must be consistent enough for the mesh to index.
    if (file.failed())
        return 0;
    for (unsigned int i : file.indexList)
        if (i >= unsigned(file.vertexList.size()))
            __builtin_trap();
    if (file.indexList.size() % 3 != 0)
        __builtin_trap();
    return 0;
}
