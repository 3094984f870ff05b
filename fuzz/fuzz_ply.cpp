// libFuzzer target for the PLY reader.
#include "fuzz/fuzz_common.h"
#include "formats/simple_ply.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzReader<Simple_PLY>(data, size);
    return 0;
}
