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
    // The same bytes are the material library and the model, so that the
    // faces' materials are looked up in what the library defines.
    Simple_OBJ file;
    QBuffer mtl(&bytes);
    mtl.open(QIODevice::ReadOnly);
    file.readMaterialLibrary(mtl);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    file.loadFromDevice(buffer);
    checkReadConsistency(file);
    if (file.failed())
        return 0;
    if (!file.uvList.isEmpty() && file.uvList.size() != file.indexList.size())
        __builtin_trap();
    // The model's picture is the one picture its faces use, or none.
    const QVector<QFileInfo> &pictures = file.texturePictures;
    if (pictures.size() == 1 ? file.textureName != pictures.first() : !file.textureName.filePath().isEmpty())
        __builtin_trap();
    for (int i = 0; i < pictures.size(); ++i) {
        if (pictures[i].fileName().isEmpty())
            __builtin_trap();
        for (int k = 0; k < i; ++k)
            if (pictures[k].fileName() == pictures[i].fileName())
                __builtin_trap();
    }
    return 0;
}
