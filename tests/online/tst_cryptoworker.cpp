// The crypto library wrapper: the hexadecimal helpers, 78 for every call
// without the library (the program's worker finds none beside the test), a
// stand-in library built by the tests that exports some of the names, the
// header record made for calls without one, and the self-test's output.
#include "online/cccryptworker.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTemporaryFile>
#include <QtTest>

#include <cstring>

namespace {
// Runs the self-test with a 16-character and a 32-character key, one for each pass, and returns
// what it printed. An empty result means the temporary file could not be opened, and the callers'
// comparisons then fail.
QByteArray selfTestOutput(CCCryptWorker &worker)
{
    QTemporaryFile file;
    if (!file.open())
        return QByteArray();
    // The self-test writes to a C stream, so the temporary file is opened a second time by name.
    // The name exists only once open() has succeeded above.
    FILE *out = std::fopen(QFile::encodeName(file.fileName()).constData(), "w");
    runAesSelfTest(worker, "!OurSealRope064#", "%TmbrMossTrail51#Zq9Q%*rimPoLexy", out);
    // Closing flushes the stream's buffer; read before that, the text could be cut short.
    std::fclose(out);
    return file.readAll();
}
}

class TestCryptoWorker : public QObject
{
    Q_OBJECT

private slots:
    void bin2hexTable_data();
    void bin2hexTable();
    void hex2binTable_data();
    void hex2binTable();
    void everyCallGives78WithoutTheLibrary();
    void libraryIsNotTakenFromTheSearchPath();
    void stand_inLibraryAnswersWhatItExports();
    void callsWithoutAHeaderPassTheFileNames();
    void selfTestWithoutTheLibrary();
    void selfTestWithTheStandIn();
};

void TestCryptoWorker::bin2hexTable_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("outLength");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("two bytes") << QByteArray("\x0a\xff", 2) << 4 << 0 << QByteArray("0aff");
    // Two bytes need four digits. With room for three the call gives -50 and writes nothing, so
    // the dots remain.
    QTest::newRow("output too short") << QByteArray("\x0a\xff", 2) << 3 << -50 << QByteArray("....");
    // No input is a success, and the untouched dots show that no terminating zero is written
    // either.
    QTest::newRow("no bytes") << QByteArray() << 0 << 0 << QByteArray("....");
    QTest::newRow("all nibbles") << QByteArray("\x01\x23\x45\x67\x89\xab\xcd\xef", 8) << 16 << 0 << QByteArray("0123456789abcdef");
}

void TestCryptoWorker::bin2hexTable()
{
    QFETCH(QByteArray, data);
    QFETCH(int, outLength);
    QFETCH(int, result);
    QFETCH(QByteArray, written);
    // Has at least four bytes even when outLength is smaller, so the dots can show what was left
    // alone. The call is told only outLength.
    QByteArray out(qMax(outLength, 4), '.');
    QCOMPARE(_gCCCryptWorkerWorker.bin2hex(data.data(), data.size(), out.data(), outLength), result);
    QCOMPARE(out.left(written.size()), written);
    // A null output gives -50 in every row, even in the one with nothing to convert.
    QCOMPARE(CCCryptWorkerBin2Hex(data.data(), data.size(), nullptr, outLength), -50);
}

void TestCryptoWorker::hex2binTable_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("odd length") << QByteArray("0aff0") << -50 << QByteArray("...");
    // The first digit is valid, but a byte is written only when both of its digits are.
    QTest::newRow("invalid digit, nothing written") << QByteArray("0g") << -50 << QByteArray("...");
    QTest::newRow("mixed case") << QByteArray("0AfF") << 0 << QByteArray("\x0a\xff.", 3);
    // "0a" is converted before "0z" fails, so after -50 the output may already hold the leading
    // bytes.
    QTest::newRow("invalid later keeps the earlier bytes") << QByteArray("0a0z") << -50 << QByteArray("\x0a..", 3);
}

void TestCryptoWorker::hex2binTable()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, result);
    QFETCH(QByteArray, written);
    QByteArray out(3, '.');
    QCOMPARE(CCCryptWorkerHex2Bin(hex.data(), hex.size(), out.data(), out.size()), result);
    QCOMPARE(out, written);
    // Four digits make two bytes, and room for only one is given.
    QCOMPARE(_gCCCryptWorkerWorker.hex2bin(hex.data(), 4, out.data(), 1), -50); // output too short
}

void TestCryptoWorker::everyCallGives78WithoutTheLibrary()
{
    char buffer[64] = {};
    const char *key = "0123456789abcdef";
    CCCryptWorker &w = _gCCCryptWorkerWorker;
    QVERIFY(!w.isLoaded());
    QVERIFY(!w.canEncrypt());
    // The first eleven entries are the worker's methods, the rest the free functions, so "call 11"
    // in a failure message is CCCryptWorkerAesEncrypt.
    const QList<int> results = {
        w.AesEncrypt(key, 16, "x", buffer, 1), w.AesDecrypt(key, 16, "x", buffer, 1), w.AesEncryptHex(key, 16, "x", buffer, 1),
        w.AesDecryptHex(key, 16, "x", buffer, 1), w.AesDecryptECBPKCS7(key, 16, "x", buffer, 1),
        w.RetrieveGcodeHeader("f", nullptr), w.EncryptFile("a", "b", 1), w.DecryptFile("a", "b", nullptr),
        w.EncryptFileWithKey(key, 16, "a", "b", 1), w.DecryptFileWithKey(key, 16, "a", "b", nullptr),
        w.CCCrypt(0, 0, 0, key, 16, nullptr, "x", 1, buffer, sizeof buffer, nullptr),
        CCCryptWorkerAesEncrypt(key, 16, "x", buffer, 1), CCCryptWorkerAesDecrypt(key, 16, "x", buffer, 1),
        CCCryptWorkerAesEncryptHex(key, 16, "x", buffer, 1), CCCryptWorkerAesDecryptHex(key, 16, "x", buffer, 1),
        CCCryptWorkerAesDecryptECBPKCS7(key, 16, "x", buffer, 1), CCCryptWorkerRetrieveGcodeHeader("f", nullptr),
        CCCryptWorkerEncryptFile("a", "b", 1), CCCryptWorkerDecryptFile("a", "b", nullptr),
        CCCryptWorkerEncryptFileWithKey(key, 16, "a", "b", 1), CCCryptWorkerDecryptFileWithKey(key, 16, "a", "b", nullptr)};
    for (int i = 0; i < results.size(); ++i)
        QVERIFY2(results[i] == 78, qPrintable(QString("call %1 gave %2").arg(i).arg(results[i])));
    // The buffer began as zeros and was offered as output to many of these calls, so 78 also means
    // nothing was written to it.
    QCOMPARE(QByteArray(buffer, 4), QByteArray(4, '\0'));
}

void TestCryptoWorker::libraryIsNotTakenFromTheSearchPath()
{
    // The test runs with the stand-in's folder on the library search path
    // (LD_LIBRARY_PATH), so a bare name would find it; the program's worker
    // looks only in the application's folder.
    QLibrary byName(QStringLiteral("HLVQLT"));
    QVERIFY2(byName.load(), qPrintable(byName.errorString()));
    byName.unload();
    QVERIFY(!_gCCCryptWorkerWorker.isLoaded());
    QCOMPARE(CCCryptWorkerAesEncrypt("0123456789abcdef", 16, "x", "x", 1), 78);
}

void TestCryptoWorker::stand_inLibraryAnswersWhatItExports()
{
    CCCryptWorker worker(QStringLiteral(VELASCA_FAKE_CRYPTO_DIR));
    QVERIFY(worker.isLoaded());
    QVERIFY(worker.canEncrypt());
    const char *key = "0123456789abcdef";
    char in[32] = "round trip";
    char cipher[32] = {};
    char out[32] = {};
    // Ten bytes are padded to one AES block, and the returned number is the 16 bytes of cipher.
    // Decrypting takes and returns the full 16; the text ends at the first zero byte after "round
    // trip".
    QCOMPARE(worker.AesEncrypt(key, 16, in, cipher, 10), 16);
    QVERIFY(std::memcmp(in, cipher, 10) != 0);
    QCOMPARE(worker.AesDecrypt(key, 16, cipher, out, 16), 16);
    QCOMPARE(QByteArray(out), QByteArray("round trip"));
    // Names it does not export still give 78.
    QCOMPARE(worker.AesEncryptHex(key, 16, in, cipher, 10), 78);
    // Each name is looked up by itself: a worker can be loaded and able to encrypt while other
    // calls still give 78.
    QCOMPARE(worker.RetrieveGcodeHeader("f", nullptr), 78);
    QCOMPARE(worker.EncryptFileWithKey(key, 16, "a", "b", 1), 78);
}

void TestCryptoWorker::callsWithoutAHeaderPassTheFileNames()
{
    CCCryptWorker worker(QStringLiteral(VELASCA_FAKE_CRYPTO_DIR));
    _Quillet_ header;
    std::memset(header.bytes, 0, sizeof header.bytes);
    const char *one = "in.gcode";
    const char *two = "out.gcode";
    // Stores the pointer to the name, not its characters. With 8-byte pointers the first fills
    // offsets 112 to 119 and the second begins right after it, at 120.
    std::memcpy(header.bytes + 112, &one, sizeof one);
    std::memcpy(header.bytes + 120, &two, sizeof two);
    // The stand-in answers 0 only when offsets 112 and 120 name the files.
    QCOMPARE(worker.DecryptFile("in.gcode", "out.gcode", &header), 0);
    // The same header with another input name gives 5, so the 0 above depends on the names.
    QCOMPARE(worker.DecryptFile("other", "out.gcode", &header), 5);
    QCOMPARE(worker.DecryptFileWithKey("0123456789abcdef", 16, "in.gcode", "out.gcode", &header), 0);
    // The library reads this record by byte offsets, so its size is fixed.
    QCOMPARE(sizeof(_Quillet_), size_t(6528));
}

void TestCryptoWorker::selfTestWithoutTheLibrary()
{
    const QByteArray out = selfTestOutput(_gCCCryptWorkerWorker);
    // The text is 82 bytes with its own newline, and the next multiple of 16 is 96. The second
    // newline ends the printed line.
    const QByteArray data = "data(82/96): This is Test Data ... File modification time\tstored in standard MS-DOS format: @@\n\n";
    // Without the library the returned 78 is taken as the cipher's length, so 78 zero bytes are
    // printed as 156 digits. Decrypting gives no text back.
    const QByteArray pass = data + "cipher(78): " + QByteArray(156, '0') + "\ndata(0/78): \n";
    // Both passes print the same because neither key is ever used.
    QCOMPARE(out, pass + pass);
}

void TestCryptoWorker::selfTestWithTheStandIn()
{
    CCCryptWorker worker(QStringLiteral(VELASCA_FAKE_CRYPTO_DIR));
    // A pass gives five pieces: text, blank, cipher, text back, blank. Two passes make ten, and
    // the empty piece after the last newline is the eleventh; the second pass therefore begins at
    // index 5.
    const QList<QByteArray> lines = selfTestOutput(worker).split('\n');
    // Per pass: the text (it ends in a newline of its own), the cipher, the
    // text back (with its newline).
    QCOMPARE(lines.size(), 11);
    QVERIFY(lines[2].startsWith("cipher(96): "));
    // "cipher(96): " has 12 characters and the 96 bytes print as 192 digits.
    QCOMPARE(lines[2].size(), 12 + 192);
    QCOMPARE(lines[3], QByteArray("data(82/96): This is Test Data ... File modification time\tstored in standard MS-DOS format: @@"));
    QVERIFY(lines[7].startsWith("cipher(96): "));
    QVERIFY(lines[7] != lines[2]); // the 32-character key gives another cipher
    QCOMPARE(lines[8], lines[3]);
}

QTEST_GUILESS_MAIN(TestCryptoWorker)
#include "tst_cryptoworker.moc"
