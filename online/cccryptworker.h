#pragma once
// The maker's crypto library, loaded at run time and never linked: its AES
// functions for memory buffers and its file functions, as members of
// CCCryptWorker and as free functions with plain exported names that use the
// program's instance _gCCCryptWorkerWorker. A missing library or function
// makes the call return 78. The library is taken only from the application's
// own folder ("libHLVQLT.so", "libHLVQLT.dylib" on macOS), never from the
// platform's search path.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

class QLibrary;

// Header record of the maker's encrypted print files, filled by the library.
// The application sets only the two file-name pointers (offsets 112 and 120).
struct _Quillet_ {
    unsigned char bytes[6528];
};

class CCCryptWorker
{
public:
    // The program's worker: the library is looked for in the application's
    // folder at the first call made once the application object exists.
    CCCryptWorker();
    // A worker on the library in `folder`, loaded now.
    explicit CCCryptWorker(const QString &folder);
    ~CCCryptWorker();
    CCCryptWorker(const CCCryptWorker &) = delete;
    CCCryptWorker &operator=(const CCCryptWorker &) = delete;

    bool isLoaded();
    // Whether the buffer encryption and decryption can be called.
    bool canEncrypt();
    bool canDecrypt();

    int AesEncrypt(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length);
    int AesDecrypt(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length);
    int AesEncryptHex(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length);
    int AesDecryptHex(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length);
    int AesDecryptECBPKCS7(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length);
    int RetrieveGcodeHeader(const std::string &file, _Quillet_ *header);
    int EncryptFile(const std::string &file1, const std::string &file2, unsigned value);
    int DecryptFile(const std::string &file1, const std::string &file2, _Quillet_ *header);
    int EncryptFileWithKey(const std::string &key, unsigned keyLength, const std::string &file1, const std::string &file2,
                           unsigned value);
    int DecryptFileWithKey(const std::string &key, unsigned keyLength, const std::string &file1, const std::string &file2,
                           _Quillet_ *header);

    // A placeholder of the platform's crypto call: returns 78, touches nothing.
    int CCCrypt(unsigned op, unsigned algorithm, unsigned options, const void *key, unsigned long keyLength, const void *iv,
                const void *in, unsigned long inLength, void *out, unsigned long outAvailable, unsigned long *outMoved);

    // Lower-case hexadecimal digits, two per byte, high nibble first, no NUL;
    // 0, or -50 when data or out is null or out is too short.
    int bin2hex(void *data, int dataLength, void *out, int outLength);
    // Digit pairs (0-9, A-F, a-f) to bytes; 0, or -50 for an odd length,
    // null pointers, too short an output, or an invalid digit (the bytes
    // converted before it stay written).
    int hex2bin(void *hex, int hexLength, void *out, int outLength);

private:
    void load(const QString &folder);
    void ensureLoaded();

    bool libLoaded = false;
    QLibrary *library = nullptr;
    using AesFunction = int (*)(char *, unsigned, char *, char *, unsigned);
    using HeaderFunction = int (*)(char *, _Quillet_ *);
    using EncryptFileFunction = int (*)(char *, char *, unsigned);
    using DecryptFileFunction = int (*)(char *, char *, _Quillet_ *);
    using EncryptKeyFileFunction = int (*)(char *, unsigned, char *, char *, unsigned);
    using DecryptKeyFileFunction = int (*)(char *, unsigned, char *, char *, _Quillet_ *);
    AesFunction RVZAesEncrypt = nullptr;
    AesFunction RVZAesDecrypt = nullptr;
    AesFunction RVZAesEncryptHex = nullptr;
    AesFunction RVZAesDecryptHex = nullptr;
    AesFunction RVZAesDecrypt_ECB_PKCS7 = nullptr;
    HeaderFunction RVZRetrieveGcodeHeader = nullptr;
    EncryptFileFunction RVZEncryptWithFile = nullptr;
    DecryptFileFunction RVZDecryptWithFile = nullptr;
    EncryptKeyFileFunction RVZAesEncryptFileWithKey = nullptr;
    DecryptKeyFileFunction RVZAesDecryptFileWithKey = nullptr;
    bool deferred = false;
    std::once_flag loadOnce;
};

extern CCCryptWorker _gCCCryptWorkerWorker;

// The value of a hexadecimal digit (0-9, A-F, a-f), or -1.
int hexDigitValue(char c);

extern "C" {
Q_DECL_EXPORT int CCCryptWorkerAesEncrypt(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length);
Q_DECL_EXPORT int CCCryptWorkerAesDecrypt(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length);
Q_DECL_EXPORT int CCCryptWorkerAesEncryptHex(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length);
Q_DECL_EXPORT int CCCryptWorkerAesDecryptHex(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length);
Q_DECL_EXPORT int CCCryptWorkerAesDecryptECBPKCS7(const char *key, unsigned keyLength, const char *in, const char *out,
                                                  unsigned length);
Q_DECL_EXPORT int CCCryptWorkerRetrieveGcodeHeader(const char *file, _Quillet_ *header);
Q_DECL_EXPORT int CCCryptWorkerEncryptFile(const char *file1, const char *file2, unsigned value);
// A null header is replaced for the call by a zero-filled record holding
// the two file names at offsets 112 and 120 (likewise below).
Q_DECL_EXPORT int CCCryptWorkerDecryptFile(const char *file1, const char *file2, _Quillet_ *header);
Q_DECL_EXPORT int CCCryptWorkerEncryptFileWithKey(const char *key, unsigned keyLength, const char *file1, const char *file2,
                                                  unsigned value);
Q_DECL_EXPORT int CCCryptWorkerDecryptFileWithKey(const char *key, unsigned keyLength, const char *file1, const char *file2,
                                                  _Quillet_ *header);
Q_DECL_EXPORT int CCCryptWorkerBin2Hex(void *data, int dataLength, void *out, int outLength);
Q_DECL_EXPORT int CCCryptWorkerHex2Bin(void *hex, int hexLength, void *out, int outLength);
}

// The library's self-test: encrypts and decrypts a fixed text with the
// 16- and the 32-character test keys (installation settings) and prints the
// results to standard output.
void _Ate_AesCryption();
// The same with a given worker, keys and stream.
void runAesSelfTest(CCCryptWorker &worker, const QByteArray &key128, const QByteArray &key256, FILE *out);
