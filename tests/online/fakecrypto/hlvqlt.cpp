// A stand-in for the maker's crypto library that exports some of its names,
// so the wrapper's found and missing functions can both be seen. Its
// "cipher" is a keyed byte mix over whole 16-byte blocks, undone by its
// decryption; it is no AES and protects nothing.
#include <cstring>

namespace {
unsigned char mask(const char *key, unsigned keyLength, unsigned i)
{
    return static_cast<unsigned char>(key[i % keyLength] ^ (i * 29u + 7u));
}

int mix(const char *key, unsigned keyLength, const char *in, char *out, unsigned length)
{
    if (!key || !in || !out || (keyLength != 16 && keyLength != 32))
        return -1;
    const unsigned blocks = (length + 15) / 16 * 16;
    for (unsigned i = 0; i < blocks; ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(in[i]) ^ mask(key, keyLength, i));
    return static_cast<int>(blocks);
}

// The header's file-name pointers (offsets 112 and 120) name the two files.
bool headerNames(const void *header, const char *file1, const char *file2)
{
    if (!header)
        return false;
    const char *one = nullptr;
    const char *two = nullptr;
    std::memcpy(&one, static_cast<const char *>(header) + 112, sizeof one);
    std::memcpy(&two, static_cast<const char *>(header) + 120, sizeof two);
    return one && two && std::strcmp(one, file1) == 0 && std::strcmp(two, file2) == 0;
}
}

extern "C" {

__attribute__((visibility("default"))) int RVZAesEncrypt(char *key, unsigned keyLength, char *in, char *out, unsigned length)
{
    return mix(key, keyLength, in, out, length);
}

__attribute__((visibility("default"))) int RVZAesDecrypt(char *key, unsigned keyLength, char *in, char *out, unsigned length)
{
    return mix(key, keyLength, in, out, length);
}

// 0 when the header carries the two file names, 5 otherwise.
__attribute__((visibility("default"))) int RVZDecryptWithFile(char *file1, char *file2, void *header)
{
    return headerNames(header, file1, file2) ? 0 : 5;
}

__attribute__((visibility("default"))) int RVZAesDecryptFileWithKey(char *key, unsigned keyLength, char *file1, char *file2,
                                                                  void *header)
{
    return key && keyLength == 16 && headerNames(header, file1, file2) ? 0 : 5;
}
}
