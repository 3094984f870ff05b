// libFuzzer target for the OBJ reader.
#include "fuzz/fuzz_common.h"
#include "formats/simple_obj.h"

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
    Simple_OBJ file;
    file.loadFromDevice(buffer);
    QBuffer mtl(&bytes);
    mtl.open(QIODevice::ReadOnly);
    file.readMaterialLibrary(mtl);
    checkReadConsistency(file);
    if (file.failed())
        return 0;
    if (!file.uvList.isEmpty() && file.uvList.size() != file.indexList.size())
        __builtin_trap();
    return 0;
}
