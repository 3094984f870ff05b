// The saved sign-in across restarts, in a temporary home: what a remembered
// sign-in and a sign-out leave for the next start, the saved-user file that
// the sign-in writes, the cache cases start-up meets, and the design suite's
// store, holding the token, kept readable by its owner only, as are the
// saved user, its picture and the settings files, whatever the file mode
// mask and whatever an earlier version left.
#include "app/constants.h"
#include "app/settings.h"
#include "app/startup.h"
#include "online/networkstatus.h"
#include "online/savedsignin.h"
#include "online/usercache.h"
#include "support/temphome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// Each test puts the session globals and the files of a temporary home into a known state, runs
// the sign-in, sign-out or start-up code, and then reads the globals, the design suite's store and
// the files back. init() empties that state before each case, and restart() plays the next program
// start inside the same process. Stores are opened in short blocks because QSettings writes its
// pending values out when it is destroyed, and the following step has to find them on disk. The
// two tests about file modes go further and read the mode bits from the file system.
class TestSavedSignIn : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void rememberedSignInIsShownAtTheNextStart();
    void signOutLeavesNothingForTheNextStart();
    void savedUserFileKeepsOtherKeys();
    void cacheCasesAtStart_data();
    void cacheCasesAtStart();
    void storeIsReadableByItsOwnerOnly_data();
    void storeIsReadableByItsOwnerOnly();
    void accountFilesAreReadableByTheirOwnerOnly_data();
    void accountFilesAreReadableByTheirOwnerOnly();

private:
    void restart(bool online);
    QString suiteValue(const QString &key);
    QString folder() const { return appDataFolder(); }
};

// QtTest calls this before each test function and again before each data row, so no row sees the
// files or globals of the one before. The code under test takes its paths from UserInfoPath and
// UserThumbnailPath, which is why they are pointed into the emptied folder here.
void TestSavedSignIn::init()
{
    // removeRecursively() takes the folder itself as well, so it has to be made again before a
    // test can write into it. It also clears away the directory that the "folder" row of
    // cacheCasesAtStart() leaves under the name UserInfo.ini.
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    std::unique_ptr<QSettings> store(openDesignSuiteStore());
    store->clear();
    LoginStatus = false;
    flag_autoLogin = false;
    UserName.clear();
    UserEmail.clear();
    UserToken.clear();
    UserLoginPicKey.clear();
    UserThumbnail = QImage();
    UserInfoPath = folder() + "/UserInfo.ini";
    UserThumbnailPath = folder() + "/thumbnail.jpg";
}

// Stands in for ending the program and starting it again: the login flags, the name and the
// picture are reset, so what they hold afterwards was set by prepareSettingsAndSession(). The
// caller decides through FixedNetworkStatus whether that start counts as online, so the result
// does not hang on the machine's own network.
void TestSavedSignIn::restart(bool online)
{
    LoginStatus = false;
    flag_autoLogin = false;
    UserName.clear();
    UserThumbnail = QImage();
    std::unique_ptr<QSettings> store(openDesignSuiteStore());
    prepareSettingsAndSession(*store, FixedNetworkStatus(online), "en_US");
}

// Opens a store of its own for each read, independent of one the caller may hold. A missing key
// and an empty value both come back as an empty string; a test that must tell them apart has to
// ask contains().
QString TestSavedSignIn::suiteValue(const QString &key)
{
    std::unique_ptr<QSettings> store(openDesignSuiteStore());
    return store->value(key).toString();
}

void TestSavedSignIn::rememberedSignInIsShownAtTheNextStart()
{
    UserName = "Ana";
    UserEmail = "ana@example.invalid";
    UserToken = "tok";
    UserLoginPicKey = "key";
    UserThumbnail = QImage(16, 16, QImage::Format_RGB32);
    UserThumbnail.fill(Qt::blue);
    {
        // The block ends the store's life before the checks, so the values are written out and the
        // file exists by the time its path is looked up.
        std::unique_ptr<QSettings> store(openDesignSuiteStore());
        rememberSignedInUser(*store);
    }
    QCOMPARE(suiteValue("token"), QString("tok"));
    QCOMPARE(suiteValue("loginPicKey"), QString("key"));
    // The store is where the design suite looks on this platform.
    QVERIFY(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/halvora/corlinde.conf"));

    // Started as online on purpose: a network is there to be used, and flag_autoLogin staying
    // false shows that the cached user was enough.
    restart(true);
    QVERIFY(LoginStatus);
    QVERIFY(!flag_autoLogin); // shown from the cache, no request
    QCOMPARE(UserName, QString("Ana"));
    QCOMPARE(UserEmail, QString("ana@example.invalid"));
    // The size is compared and not the pixels, since the picture's file is a .jpg and JPEG does
    // not promise to give back exact colours.
    QCOMPARE(UserThumbnail.size(), QSize(16, 16));
}

void TestSavedSignIn::signOutLeavesNothingForTheNextStart()
{
    UserName = "Ana";
    UserToken = "tok";
    UserLoginPicKey = "key";
    UserThumbnail = QImage(16, 16, QImage::Format_RGB32);
    {
        std::unique_ptr<QSettings> store(openDesignSuiteStore());
        rememberSignedInUser(*store);
        // init() left this false, so without setting it the check after signOut() would pass even
        // if signOut() never touched it.
        LoginStatus = true;
        signOut(*store);
    }
    QVERIFY(!LoginStatus);
    QCOMPARE(UserName, QString("Ana")); // kept, but nothing shows it
    QVERIFY(!QFile::exists(UserInfoPath));
    QVERIFY(!QFile::exists(UserThumbnailPath));
    // Signed out of the design suite as well: the entries stay, empty.
    std::unique_ptr<QSettings> store(openDesignSuiteStore());
    // suiteValue() would give the same empty string for a removed entry, so contains() is what
    // proves that the key is still there.
    QVERIFY(store->contains("token"));
    QCOMPARE(suiteValue("token"), QString());
    QCOMPARE(suiteValue("loginPicKey"), QString());

    restart(true);
    QVERIFY(!LoginStatus);
    QVERIFY(!flag_autoLogin);
}

// EditUserInfo() has to update the file in place: the old name is replaced, while a key it is not
// given, Extra, survives. The block around the earlier settings makes sure they are on disk before
// the edit.
void TestSavedSignIn::savedUserFileKeepsOtherKeys()
{
    {
        QSettings earlier(UserInfoPath, QSettings::IniFormat);
        earlier.setValue("UserName", "Old");
        earlier.setValue("Extra", "kept");
    }
    EditUserInfo(UserInfoPath, "New", "new@example.invalid", UserThumbnailPath);
    QFile file(UserInfoPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("UserName=New"));
    QVERIFY(text.contains("UserEmail=new@example.invalid"));
    QVERIFY(text.contains("Extra=kept"));
    // Read through QSettings, which undoes any quoting or escaping the INI form may apply to a
    // path; a plain text search could miss it.
    QCOMPARE(QSettings(UserInfoPath, QSettings::IniFormat).value("thumbnail").toString(), UserThumbnailPath);
}

void TestSavedSignIn::cacheCasesAtStart_data()
{
    QTest::addColumn<QString>("cache");  // "file", "file without picture", "folder"
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("picture");
    QTest::newRow("cache with its picture") << "file" << true << true;
    // A missing picture does not cost the user the sign-in: LoginStatus becomes true and
    // UserThumbnail stays null.
    QTest::newRow("picture deleted") << "file without picture" << true << false;
    QTest::newRow("a folder named UserInfo.ini") << "folder" << false << false;
}

// The token and the key are present in each row, so the outcome turns on the cache alone. The row
// decides whether UserInfoPath is a file with a picture, a file without one, or a directory.
void TestSavedSignIn::cacheCasesAtStart()
{
    QFETCH(QString, cache);
    QFETCH(bool, signedIn);
    QFETCH(bool, picture);
    if (cache == "folder") {
        QVERIFY(QDir().mkpath(UserInfoPath));
    } else {
        EditUserInfo(UserInfoPath, "Ana", "ana@example.invalid", UserThumbnailPath);
        if (cache == "file")
            QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(UserThumbnailPath));
    }
    {
        std::unique_ptr<QSettings> store(openDesignSuiteStore());
        store->setValue("token", "tok");
        store->setValue("loginPicKey", "key");
    }
    // Offline, so that the signed-in state can come from nothing but what lies on disk.
    restart(false);
    QCOMPARE(LoginStatus, signedIn);
    QCOMPARE(!UserThumbnail.isNull(), picture);
    // Nothing here deletes a folder, whatever its name.
    RemoveUserInfo();
    if (cache == "folder")
        QVERIFY(QFileInfo(UserInfoPath).isDir());
}

// The modes are octal: 0644 lets everyone read, 0666 lets everyone write too, 0640 lets the group
// read. Whatever the start, the test expects 0600 at the end. The plain "start" row shows that the
// mode is narrowed even when the stored values stay as they were.
void TestSavedSignIn::storeIsReadableByItsOwnerOnly_data()
{
    QTest::addColumn<int>("modeBefore"); // -1: no store yet
    QTest::addColumn<QString>("action");
    QTest::newRow("sign-in remembered, no store yet") << -1 << "remember";
    QTest::newRow("sign-in remembered into a store all may read") << 0644 << "remember";
    QTest::newRow("sign-in remembered into a store all may write") << 0666 << "remember";
    QTest::newRow("sign-out") << 0644 << "sign out";
    QTest::newRow("start with a complete sign-in: nothing written") << 0644 << "start";
    QTest::newRow("start with an incomplete sign-in") << 0640 << "start incomplete";
}

void TestSavedSignIn::storeIsReadableByItsOwnerOnly()
{
    QFETCH(int, modeBefore);
    QFETCH(QString, action);
    QString file;
    {
        std::unique_ptr<QSettings> store(openDesignSuiteStore());
        // The path is asked from the store itself, so the test needs no knowledge of where the
        // platform puts it.
        file = store->fileName();
    }
    QFile::remove(file);
    if (modeBefore >= 0) {
        // Written with a plain QSettings on the path and not through openDesignSuiteStore(), so
        // that the starting state owes nothing to the code under test.
        QSettings before(file, QSettings::IniFormat);
        before.setValue("token", "tok-earlier");
        before.setValue("loginPicKey", action == "start incomplete" ? "" : "key-earlier");
        before.sync();
        // The mode is set after sync(), because writing the file may create it with a mode of its
        // own.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(modeBefore)) == 0);
    }
    // These differ from the "-earlier" values in the file, so the token found at the end tells
    // whether the action wrote, kept or emptied it.
    UserToken = "tok-now";
    UserLoginPicKey = "key-now";
    UserName = "Ana";
    if (action == "remember") {
        std::unique_ptr<QSettings> store(openDesignSuiteStore());
        rememberSignedInUser(*store);
    } else if (action == "sign out") {
        std::unique_ptr<QSettings> store(openDesignSuiteStore());
        signOut(*store);
    } else {
        restart(true);
    }
    struct stat info {};
    // The mode is taken before suiteValue() opens the store again, so that this later opening
    // cannot be what narrowed it.
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0600);
    // "remember" leaves tok-now and a complete start leaves tok-earlier. A sign-out, and a start
    // that finds the token without its key, both leave an empty token.
    const QString expectedToken = action == "remember" ? "tok-now" : action == "start" ? "tok-earlier" : "";
    QCOMPARE(suiteValue("token"), expectedToken);
}

// The masks show what would happen without care: a file created with 0666 becomes 0644 under mask
// 022 and stays 0666 under mask 0. Neither is the 0600 that the test demands.
void TestSavedSignIn::accountFilesAreReadableByTheirOwnerOnly_data()
{
    QTest::addColumn<int>("mask");       // the process's file mode mask
    QTest::addColumn<QString>("before"); // what the folder holds: "nothing", "0644 files" or "links"
    QTest::addColumn<bool>("signIn");    // a remembered sign-in, or only a start
    QTest::newRow("first sign-in, usual mask") << 022 << "nothing" << true;
    QTest::newRow("first sign-in, no mask") << 0 << "nothing" << true;
    QTest::newRow("files all may read, from an earlier version") << 022 << "0644 files" << true;
    QTest::newRow("files all may read, narrowed at the next start") << 022 << "0644 files" << false;
    QTest::newRow("links at the saved user's names") << 0 << "links" << true;
}

void TestSavedSignIn::accountFilesAreReadableByTheirOwnerOnly()
{
    QFETCH(int, mask);
    QFETCH(QString, before);
    QFETCH(bool, signIn);
    // The mode of a regular file (a link counts as none: -1).
    const auto modeOf = [](const QString &file) {
        struct stat info {};
        if (::lstat(QFile::encodeName(file).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            return -1;
        return int(info.st_mode & 0777);
    };
    const mode_t previousMask = ::umask(mode_t(mask));
    // The mask belongs to the whole process, and a failing QVERIFY returns at once. The guard puts
    // the mask back on each way out.
    const auto restoreMask = qScopeGuard([previousMask] { ::umask(previousMask); });
    const QString versionFile = QSettings(QStringLiteral("VelascaColor"), QStringLiteral("hlvsetting")).fileName();
    QFile::remove(versionFile);
    const QString configFile = folder() + "/config.ini";
    // The order matters: the links case uses files[0] and files[1], which must be the saved user
    // and its picture.
    const QStringList files = {UserInfoPath, UserThumbnailPath, configFile, versionFile};
    QTemporaryDir elsewhere;
    const QStringList linkTargets = {elsewhere.filePath("a"), elsewhere.filePath("b")};
    QList<QFileDevice::Permissions> targetModes;
    if (before == "0644 files") {
        for (const QString &file : files) {
            QDir().mkpath(QFileInfo(file).path());
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One INI text serves for the three settings files; the start-only row later expects
            // its name, Earlier. The picture gets text that is no image, as only its mode is of
            // interest.
            f.write(file == UserThumbnailPath ? QByteArray("earlier picture")
                                              : "[General]\nUserName=Earlier\nthumbnail=" + UserThumbnailPath.toUtf8() + "\n");
            f.close();
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther));
        }
    } else if (before == "links") {
        for (int i = 0; i < 2; ++i) {
            QFile target(linkTargets[i]);
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write("the user's own file");
            target.close();
            // Remembered now so that the end of the test can show that writing through the saved
            // user's names changed neither the content nor the mode of the linked files.
            targetModes << target.permissions();
            QVERIFY(QFile::link(linkTargets[i], files[i]));
        }
    }

    // A start alone must narrow the files, with no sign-in to rewrite them. The name Earlier
    // proves that the start did read the saved user.
    if (!signIn) {
        {
            std::unique_ptr<QSettings> store(openDesignSuiteStore());
            store->setValue("token", "tok-earlier");
            store->setValue("loginPicKey", "key-earlier");
        }
        restart(true);
        QCOMPARE(UserName, QString("Earlier"));
        for (const QString &file : files)
            QVERIFY2(modeOf(file) == 0600, qPrintable(QStringLiteral("%1: %2").arg(file).arg(modeOf(file), 0, 8)));
        return;
    }
    UserToken = "tok-now";
    UserLoginPicKey = "key-now";
    UserName = "Ana";
    UserEmail = "ana@example.invalid";
    UserThumbnail = QImage(8, 8, QImage::Format_RGB32);
    UserThumbnail.fill(Qt::green);
    recordCurrentVersion();
    openAppSettings();
    writeMissingSettingDefaults(HLVScanConfig);
    HLVScanConfig->sync();
    {
        std::unique_ptr<QSettings> store(openDesignSuiteStore());
        rememberSignedInUser(*store);
    }
    // Later writes keep the mode.
    HLVScanConfig->setValue("BackgroundColorR", 10);
    HLVScanConfig->sync();
    // A second write to an existing file is a case apart from creating it. The changed address
    // lets the check below tell that this write took effect.
    EditUserInfo(UserInfoPath, "Ana", "ana.lima@example.invalid", UserThumbnailPath);
    recordCurrentVersion();

    for (const QString &file : files)
        QVERIFY2(modeOf(file) == 0600, qPrintable(QStringLiteral("%1: %2").arg(file).arg(modeOf(file), 0, 8)));
    QCOMPARE(QSettings(UserInfoPath, QSettings::IniFormat).value("UserEmail").toString(), QString("ana.lima@example.invalid"));
    QCOMPARE(QImage(UserThumbnailPath).size(), QSize(8, 8));
    QCOMPARE(QSettings(configFile, QSettings::IniFormat).value("BackgroundColorR").toInt(), 10);
    QCOMPARE(QSettings(versionFile, QSettings::NativeFormat).value("currentVersion").toString(), QString(SoftwareVersionFull));
    // What the links led to is as it was.
    for (int i = 0; i < targetModes.size(); ++i) {
        // targetModes is filled in the links case alone, so for the other rows this loop does not
        // run.
        QFile file(linkTargets[i]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's own file"));
        QCOMPARE(file.permissions(), targetModes[i]);
    }
}

TEMP_HOME_TEST_MAIN(TestSavedSignIn)
#include "tst_savedsignin.moc"
