/*
 * Loads the crypto library at run time and forwards calls to the function pointers found in it. An
 * exported C function goes through the shared instance to a member function, which first makes
 * sure that loading has been tried and then calls the library or returns Missing. The hexadecimal
 * conversions are done here and work without the library. The self-test at the end drives
 * encryption, hexadecimal output and decryption in turn.
 */
#include "online/cccryptworker.h"

#include "app/logging.h"
#include "online/onlinesettings.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstring>
#include <vector>

namespace {
constexpr int Missing = 78;
constexpr int BadArguments = -50;
constexpr char Digits[] = "0123456789abcdef";

// The library's functions take plain char pointers even for input. The cast copies nothing, so
// what the library writes lands in the caller's own buffer; an `out` argument must therefore point
// to writable memory despite its const type.
char *text(const char *p)
{
    return const_cast<char *>(p);
}

// The pointer is valid only while the string lives unchanged, which holds here because the
// callers' strings outlast the library call.
char *text(const std::string &s)
{
    return const_cast<char *>(s.c_str());
}

// Runs a file call with the given header, or, without one, with a
// zero-filled header of its own that holds the two file names.
template <typename Call>
int withHeader(_Quillet_ *header, const char *file1, const char *file2, Call call)
{
    // A null name becomes an empty string, since a std::string must not be built from a null
    // pointer. Both copies live until the call has returned, as the pointers stored in the header
    // refer to them.
    const std::string one = file1 ? file1 : "";
    const std::string two = file2 ? file2 : "";
    std::unique_ptr<_Quillet_> own;
    if (!header) {
        own = std::make_unique<_Quillet_>();
        std::memset(own->bytes, 0, sizeof own->bytes);
        const char *first = one.c_str();
        const char *second = two.c_str();
        // The pointers themselves are stored, not the text. With 8-byte pointers the first fills
        // bytes 112 to 119 and the second starts right after it at 120. memcpy is used because a
        // byte array promises no alignment for a pointer.
        std::memcpy(own->bytes + 112, &first, sizeof first);
        std::memcpy(own->bytes + 120, &second, sizeof second);
        header = own.get();
    }
    return call(one, two, header);
}
}

// Constructed during static initialisation, before main() has made an application object, so its
// constructor only marks the load as deferred.
CCCryptWorker _gCCCryptWorkerWorker;

// Both cases are accepted: 'b' and 'B' give 11. The -1 lets hex2bin() tell an invalid character
// from the digit 0.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

CCCryptWorker::CCCryptWorker() : deferred(true) {}

// `deferred` stays false here, so ensureLoaded() returns at once and never looks in the
// application's folder for this worker.
CCCryptWorker::CCCryptWorker(const QString &folder)
{
    load(folder);
}

// Deleting a QLibrary does not unload it, hence the explicit unload() first. The function pointers
// lead into the library and must not be called after this. `library` is still null if no load was
// ever tried.
CCCryptWorker::~CCCryptWorker()
{
    if (library) {
        if (library->isLoaded())
            library->unload();
        delete library;
    }
}

// Must run once per worker, as it overwrites `library`. If the library cannot be loaded, the
// function pointers stay null and the calls that need them return Missing.
void CCCryptWorker::load(const QString &folder)
{
    // A full path: the platform's library search never decides which file runs.
    library = new QLibrary(folder + QStringLiteral("/HLVQLT"));
    if (!library->load()) {
        qCDebug(lcOnline) << "crypto library not present";
        return;
    }
    libLoaded = true;
    // resolve() gives null for a name the library lacks, so one absent function disables only its
    // own call. The casts are unchecked: each pointer type must match the library's real signature
    // and calling convention.
    RVZRetrieveGcodeHeader = reinterpret_cast<HeaderFunction>(library->resolve("RVZRetrieveGcodeHeader"));
    RVZEncryptWithFile = reinterpret_cast<EncryptFileFunction>(library->resolve("RVZEncryptWithFile"));
    RVZDecryptWithFile = reinterpret_cast<DecryptFileFunction>(library->resolve("RVZDecryptWithFile"));
    RVZAesEncryptFileWithKey = reinterpret_cast<EncryptKeyFileFunction>(library->resolve("RVZAesEncryptFileWithKey"));
    RVZAesDecryptFileWithKey = reinterpret_cast<DecryptKeyFileFunction>(library->resolve("RVZAesDecryptFileWithKey"));
    RVZAesEncrypt = reinterpret_cast<AesFunction>(library->resolve("RVZAesEncrypt"));
    RVZAesDecrypt = reinterpret_cast<AesFunction>(library->resolve("RVZAesDecrypt"));
    RVZAesEncryptHex = reinterpret_cast<AesFunction>(library->resolve("RVZAesEncryptHex"));
    RVZAesDecryptHex = reinterpret_cast<AesFunction>(library->resolve("RVZAesDecryptHex"));
    RVZAesDecrypt_ECB_PKCS7 = reinterpret_cast<AesFunction>(library->resolve("RVZAesDecrypt_ECB_PKCS7"));
}

void CCCryptWorker::ensureLoaded()
{
    // The application's folder is known only once the application object exists.
    if (!deferred || !QCoreApplication::instance())
        return;
    // Threads making the first call together wait here until one of them has finished loading. A
    // failed load uses up the flag as well, so it is not tried again. A call made before the
    // application object exists returns above and leaves the flag for a later one.
    std::call_once(loadOnce, [this] { load(QCoreApplication::applicationDirPath()); });
}

// True tells only that the library was opened; single functions may still be absent, which is why
// canEncrypt() and canDecrypt() test their own pointers.
bool CCCryptWorker::isLoaded()
{
    ensureLoaded();
    return libLoaded;
}

bool CCCryptWorker::canEncrypt()
{
    ensureLoaded();
    return RVZAesEncrypt != nullptr;
}

bool CCCryptWorker::canDecrypt()
{
    ensureLoaded();
    return RVZAesDecrypt != nullptr;
}

// Expands to two statements ending in a return, so it has to be the last thing in a function body.
// ensureLoaded() comes first because it may fill the very pointer tested next. The arguments are
// evaluated only if that pointer is set.
#define CALL_OR_MISSING(slot, ...) \
    ensureLoaded();                \
    return slot ? slot(__VA_ARGS__) : Missing

int CCCryptWorker::AesEncrypt(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    CALL_OR_MISSING(RVZAesEncrypt, text(key), keyLength, text(in), text(out), length);
}

int CCCryptWorker::AesDecrypt(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    CALL_OR_MISSING(RVZAesDecrypt, text(key), keyLength, text(in), text(out), length);
}

int CCCryptWorker::AesEncryptHex(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    CALL_OR_MISSING(RVZAesEncryptHex, text(key), keyLength, text(in), text(out), length);
}

int CCCryptWorker::AesDecryptHex(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    CALL_OR_MISSING(RVZAesDecryptHex, text(key), keyLength, text(in), text(out), length);
}

int CCCryptWorker::AesDecryptECBPKCS7(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    CALL_OR_MISSING(RVZAesDecrypt_ECB_PKCS7, text(key), keyLength, text(in), text(out), length);
}

// The header goes to the library as given. A null one is not replaced here, unlike in the exported
// decrypting file functions.
int CCCryptWorker::RetrieveGcodeHeader(const std::string &file, _Quillet_ *header)
{
    CALL_OR_MISSING(RVZRetrieveGcodeHeader, text(file), header);
}

int CCCryptWorker::EncryptFile(const std::string &file1, const std::string &file2, unsigned value)
{
    CALL_OR_MISSING(RVZEncryptWithFile, text(file1), text(file2), value);
}

int CCCryptWorker::DecryptFile(const std::string &file1, const std::string &file2, _Quillet_ *header)
{
    CALL_OR_MISSING(RVZDecryptWithFile, text(file1), text(file2), header);
}

// keyLength is passed on without being compared with the size of `key`, so the caller has to keep
// the two in step.
int CCCryptWorker::EncryptFileWithKey(const std::string &key, unsigned keyLength, const std::string &file1,
                                      const std::string &file2, unsigned value)
{
    CALL_OR_MISSING(RVZAesEncryptFileWithKey, text(key), keyLength, text(file1), text(file2), value);
}

int CCCryptWorker::DecryptFileWithKey(const std::string &key, unsigned keyLength, const std::string &file1,
                                      const std::string &file2, _Quillet_ *header)
{
    CALL_OR_MISSING(RVZAesDecryptFileWithKey, text(key), keyLength, text(file1), text(file2), header);
}

#undef CALL_OR_MISSING

int CCCryptWorker::CCCrypt(unsigned, unsigned, unsigned, const void *, unsigned long, const void *, const void *, unsigned long,
                           void *, unsigned long, unsigned long *)
{
    return Missing;
}

int CCCryptWorker::bin2hex(void *data, int dataLength, void *out, int outLength)
{
    // Compared in 64 bits because doubling could overflow an int: 1,500,000,000 bytes need
    // 3,000,000,000 digits. A length of 0 passes, writes nothing and returns 0.
    if (!data || !out || qint64(outLength) < 2 * qint64(dataLength))
        return BadArguments;
    // Read as unsigned so that the shift gives 0 to 15, a valid index into Digits. The byte 0xa7
    // becomes 'a' and '7'.
    const auto *in = static_cast<const unsigned char *>(data);
    auto *hex = static_cast<char *>(out);
    for (int i = 0; i < dataLength; ++i) {
        hex[2 * i] = Digits[in[i] >> 4];
        hex[2 * i + 1] = Digits[in[i] & 0x0f];
    }
    return 0;
}

int CCCryptWorker::hex2bin(void *hex, int hexLength, void *out, int outLength)
{
    if (hexLength % 2 != 0 || !hex || !out || outLength < hexLength / 2)
        return BadArguments;
    const auto *digits = static_cast<const char *>(hex);
    auto *bytes = static_cast<unsigned char *>(out);
    for (int i = 0; i < hexLength / 2; ++i) {
        const int high = hexDigitValue(digits[2 * i]);
        const int low = hexDigitValue(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            return BadArguments;
        // "3F" gives 16 * 3 + 15 = 63. Both digits are checked first, so no byte is written for an
        // invalid pair.
        bytes[i] = static_cast<unsigned char>(16 * high + low);
    }
    return 0;
}

extern "C" {

int CCCryptWorkerAesEncrypt(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    return _gCCCryptWorkerWorker.AesEncrypt(key, keyLength, in, out, length);
}

int CCCryptWorkerAesDecrypt(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    return _gCCCryptWorkerWorker.AesDecrypt(key, keyLength, in, out, length);
}

int CCCryptWorkerAesEncryptHex(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    return _gCCCryptWorkerWorker.AesEncryptHex(key, keyLength, in, out, length);
}

int CCCryptWorkerAesDecryptHex(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    return _gCCCryptWorkerWorker.AesDecryptHex(key, keyLength, in, out, length);
}

int CCCryptWorkerAesDecryptECBPKCS7(const char *key, unsigned keyLength, const char *in, const char *out, unsigned length)
{
    return _gCCCryptWorkerWorker.AesDecryptECBPKCS7(key, keyLength, in, out, length);
}

// The exported file functions turn a null name into an empty string before the member function
// receives it as a std::string.
int CCCryptWorkerRetrieveGcodeHeader(const char *file, _Quillet_ *header)
{
    return _gCCCryptWorkerWorker.RetrieveGcodeHeader(file ? file : "", header);
}

int CCCryptWorkerEncryptFile(const char *file1, const char *file2, unsigned value)
{
    return _gCCCryptWorkerWorker.EncryptFile(file1 ? file1 : "", file2 ? file2 : "", value);
}

int CCCryptWorkerDecryptFile(const char *file1, const char *file2, _Quillet_ *header)
{
    return withHeader(header, file1, file2, [](const std::string &one, const std::string &two, _Quillet_ *h) {
        return _gCCCryptWorkerWorker.DecryptFile(one, two, h);
    });
}

int CCCryptWorkerEncryptFileWithKey(const char *key, unsigned keyLength, const char *file1, const char *file2, unsigned value)
{
    return _gCCCryptWorkerWorker.EncryptFileWithKey(key ? key : "", keyLength, file1 ? file1 : "", file2 ? file2 : "", value);
}

int CCCryptWorkerDecryptFileWithKey(const char *key, unsigned keyLength, const char *file1, const char *file2,
                                    _Quillet_ *header)
{
    const std::string k = key ? key : "";
    // Capturing `k` by reference is sound because withHeader() runs the lambda before it returns
    // and does not keep it.
    return withHeader(header, file1, file2, [&k, keyLength](const std::string &one, const std::string &two, _Quillet_ *h) {
        return _gCCCryptWorkerWorker.DecryptFileWithKey(k, keyLength, one, two, h);
    });
}

int CCCryptWorkerBin2Hex(void *data, int dataLength, void *out, int outLength)
{
    return _gCCCryptWorkerWorker.bin2hex(data, dataLength, out, outLength);
}

int CCCryptWorkerHex2Bin(void *hex, int hexLength, void *out, int outLength)
{
    return _gCCCryptWorkerWorker.hex2bin(hex, hexLength, out, outLength);
}
}

void runAesSelfTest(CCCryptWorker &worker, const QByteArray &key128, const QByteArray &key256, FILE *out)
{
    const QByteArray data = QByteArrayLiteral("This is Test Data ... File modification time\tstored in standard MS-DOS format: @@\n");
    const int length = data.size();
    // Rounds up to whole 16-byte AES blocks: the 82 bytes of text give (82 + 15) / 16 = 6 blocks,
    // or 96 bytes. The zeros already in `input` fill the remaining 14.
    const int padded = (length + 15) / 16 * 16;
    // One more byte than the longest hex text, for its terminating NUL.
    std::vector<char> input(1024, 0), cipher(1024, 0), hex(2049, 0), output(1024, 0);
    std::memcpy(input.data(), data.constData(), size_t(length));

    // Each key is paired with its length in bytes, 16 for AES-128 and 32 for AES-256. A longer
    // setting is cut to that length and a shorter one is filled up with zero bytes.
    const std::pair<QByteArray, unsigned> passes[] = {{key128, 16u}, {key256, 32u}};
    for (const auto &pass : passes) {
        const unsigned keyLength = pass.second;
        // The library reads keyLength bytes whatever the setting holds.
        const QByteArray key = pass.first.leftJustified(int(keyLength), '\0', true);
        // Clears what the previous pass left behind.
        std::fill(cipher.begin(), cipher.end(), 0);
        std::fprintf(out, "data(%d/%d): %s\n", length, padded, input.data());
        const int n = worker.AesEncrypt(key.constData(), keyLength, input.data(), cipher.data(), unsigned(padded));
        if (n >= 1) {
            // Never past the cipher buffer, whatever the library claims.
            const int shown = qMin(n, int(cipher.size()));
            worker.bin2hex(cipher.data(), shown, hex.data(), int(hex.size()));
            // bin2hex() writes no terminator. At the limit of 1024 bytes this is index 2048, the
            // last element of `hex`.
            hex[size_t(2 * shown)] = 0;
            std::fprintf(out, "cipher(%d): %s\n", n, hex.data());
            std::fill(output.begin(), output.end(), 0);
            const int m = worker.AesDecrypt(key.constData(), keyLength, cipher.data(), output.data(), unsigned(shown));
            // Guarantees that strlen() and the "%s" below stop inside the buffer even if the
            // library filled it completely.
            output.back() = 0;
            std::fprintf(out, "data(%d/%d): %s\n", int(std::strlen(output.data())), m, output.data());
        } else {
            std::fprintf(out, "cipher(%d): %s\n", n, hex.data());
        }
        // Flushed after each pass, so its lines are already out should the next library call
        // crash.
        std::fflush(out);
    }
}

void _Ate_AesCryption()
{
    runAesSelfTest(_gCCCryptWorkerWorker, onlineSettings().selfTestKey128.toUtf8(), onlineSettings().selfTestKey256.toUtf8(),
                   stdout);
}
