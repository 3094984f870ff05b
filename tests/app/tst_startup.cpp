/*
 * Runs the start-up step prepareSettingsAndSession against prepared files and checks what it
 * leaves in process-wide variables and on disk. Before each case init empties the data folder,
 * opens a fresh design-suite store and resets the sign-in variables; the test then writes the
 * saved user, settings or tokens it needs, makes the call and reopens the files. Network state and
 * locale are passed in, so the results don't depend on the machine's own. Because init deletes the
 * whole data folder, these tests must not run against a user's real one.
 */
#include "app/fonts.h"
#include "app/language.h"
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
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QStringList capturedLines;
// Set while captureMessages is installed and null otherwise, which is how cleanup knows whether a
// handler has to be put back.
QtMessageHandler previousHandler = nullptr;

// Keeps each message for the test and hands it on, so that the handler installed before still sees
// it.
void captureMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    capturedLines.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its caller
// runs on. The file is closed, and so written, when f goes out of scope.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
}

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void signInDecision_data();
    void signInDecision();
    void diagnosticsNeverShowTheSecrets();
    void damagedSavedUserCacheMeansSignedOut();
    void savedPictureOutsideTheDataFolderIsNeverDeleted();
    void updateChannelAndDefaults_data();
    void updateChannelAndDefaults();
    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
    void unusableDataFolderLeavesStartUpWorking();
    void fontLoadingKeepsTheLastFamily();

private:
    QString dataFolder() const { return appDataFolder(); }
    void writeSavedUser();
    QSettings *suiteStore();

    QTemporaryDir m_suiteDir;
    QScopedPointer<QSettings> m_suite;
};

// Runs before each test and data row, and the diagnostics test calls it again between its rounds.
// Clearing the files is not enough, because start-up's results live in process-wide variables: a
// LoginStatus left true by one row would spoil the next.
void TestStartup::init()
{
    QDir(appDataFolder()).removeRecursively();
    QDir().mkpath(appDataFolder());
    QFile::remove(m_suiteDir.filePath("suite.ini"));
    m_suite.reset(new QSettings(m_suiteDir.filePath("suite.ini"), QSettings::IniFormat));
    LoginStatus = false;
    flag_autoLogin = false;
    UserName.clear();
    UserEmail.clear();
    UserThumbnail = QImage();
    FormalStatus = true;
}

void TestStartup::cleanup()
{
    m_suite.reset();
    if (previousHandler) {
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
    }
}

// Lays down what an earlier sign-in leaves behind: a picture and a UserInfo.ini that names it. The
// picture is a real image because signInDecision expects it to load. The cache store is destroyed
// on return, which writes it to disk before start-up reads it.
void TestStartup::writeSavedUser()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dataFolder() + "/thumbnail.jpg"));
    QSettings cache(dataFolder() + "/UserInfo.ini", QSettings::IniFormat);
    cache.setValue("UserName", "Ada");
    cache.setValue("UserEmail", "ada@example.org");
    cache.setValue("thumbnail", dataFolder() + "/thumbnail.jpg");
}

void TestStartup::signInDecision_data()
{
    QTest::addColumn<QVariant>("token");
    QTest::addColumn<QVariant>("picKey");
    QTest::addColumn<bool>("savedUser");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<bool>("loginStatus");
    QTest::addColumn<bool>("forgotten");  // cache deleted and suite entries emptied

    const QVariant none;
    // A sign-in is complete when both token and picture key are there. With a saved user it means
    // signed in; without one it leads to an automatic login, but only when online. Offline without
    // a saved user neither happens, yet the two entries are kept.
    QTest::newRow("complete, no saved user, online") << QVariant("tok") << QVariant("key") << false << true << true << false << false;
    QTest::newRow("complete, saved user, online") << QVariant("tok") << QVariant("key") << true << true << false << true << false;
    QTest::newRow("complete, no saved user, offline") << QVariant("tok") << QVariant("key") << false << false << false << false << false;
    // Half a sign-in counts as none: even with a saved user and a network, the user is forgotten.
    QTest::newRow("token without picture key") << QVariant("tok") << QVariant("") << true << true << false << false << true;
    QTest::newRow("picture key without token") << none << QVariant("key") << true << true << false << false << true;
    QTest::newRow("nothing saved") << none << none << false << true << false << false << true;
    // A list of two has no string form, so QVariant converts it to an empty string and the token
    // counts as missing.
    QTest::newRow("token stored as a list") << QVariant(QStringList{"a", "b"}) << QVariant("key") << true << true << false << false << true;
}

void TestStartup::signInDecision()
{
    QFETCH(QVariant, token);
    QFETCH(QVariant, picKey);
    QFETCH(bool, savedUser);
    QFETCH(bool, online);
    QFETCH(bool, autoLogin);
    QFETCH(bool, loginStatus);
    QFETCH(bool, forgotten);

    // An invalid value means the key is not written at all, which is a different case from the
    // empty picture key in one of the rows.
    if (token.isValid())
        m_suite->setValue("token", token);
    if (picKey.isValid())
        m_suite->setValue("loginPicKey", picKey);
    if (savedUser)
        writeSavedUser();

    prepareSettingsAndSession(*m_suite, FixedNetworkStatus(online), "en_US");

    QCOMPARE(flag_autoLogin, autoLogin);
    QCOMPARE(LoginStatus, loginStatus);
    if (loginStatus) {
        QCOMPARE(UserName, QString("Ada"));
        QCOMPARE(UserEmail, QString("ada@example.org"));
        QVERIFY(!UserThumbnail.isNull());
    }
    // The files can exist only if the row wrote them, and must be gone again if the user was
    // forgotten.
    QCOMPARE(QFile::exists(dataFolder() + "/UserInfo.ini"), savedUser && !forgotten);
    QCOMPARE(QFile::exists(dataFolder() + "/thumbnail.jpg"), savedUser && !forgotten);
    if (forgotten) {
        QSettings reread(m_suiteDir.filePath("suite.ini"), QSettings::IniFormat);
        // Forgetting empties the two entries but does not remove them. They must exist afterwards
        // even in the row that stored neither.
        QVERIFY(reread.contains("token"));
        QVERIFY(reread.contains("loginPicKey"));
        QCOMPARE(reread.value("token").toString(), QString());
        QCOMPARE(reread.value("loginPicKey").toString(), QString());
    } else {
        QCOMPARE(UserToken, QString("tok"));
        QCOMPARE(UserLoginPicKey, QString("key"));
    }
}

void TestStartup::diagnosticsNeverShowTheSecrets()
{
    const QString token = "SECRET-TOKEN-1234";
    const QString key = "PICKEY-5678";
    // The incomplete round matters as well: the token is still a secret when the picture key is
    // missing, and start-up then reports a different line.
    for (bool complete : {true, false}) {
        init();
        m_suite->setValue("token", token);
        m_suite->setValue("loginPicKey", complete ? key : QString());
        // Without this the second round would also search the lines of the first.
        capturedLines.clear();
        previousHandler = qInstallMessageHandler(captureMessages);
        prepareSettingsAndSession(*m_suite, FixedNetworkStatus(true), "en_US");
        // The handler goes back before the checks, so that their own output is not captured, and
        // the null below tells cleanup that nothing is left to restore.
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
        // Proves that messages were captured and that the intended branch ran; with an empty list
        // the loop below would pass without checking anything.
        QVERIFY(capturedLines.contains(complete ? "Kesta have 2 KEY" : "Kesta lost KEY"));
        for (const QString &line : qAsConst(capturedLines)) {
            QVERIFY2(!line.contains(token), qPrintable(line));
            QVERIFY2(!line.contains(key), qPrintable(line));
        }
    }
}

void TestStartup::damagedSavedUserCacheMeansSignedOut()
{
    // Fills 512 bytes with multiples of 37 cut to eight bits: 0, 37, 74 and so on, with index 7
    // giving 259, stored as 3. As 37 is odd, each byte value occurs exactly twice, control
    // characters and zero included.
    QByteArray garbage;
    for (int i = 0; i < 512; ++i)
        garbage.append(char((i * 37) & 0xff));
    writeFile(dataFolder() + "/UserInfo.ini", garbage);
    m_suite->setValue("token", "tok");
    m_suite->setValue("loginPicKey", "key");

    prepareSettingsAndSession(*m_suite, FixedNetworkStatus(false), "en_US");

    QVERIFY(!LoginStatus);
    QVERIFY(UserName.isEmpty());
    QVERIFY(HLVScanConfig);
    // The damaged user cache must not stop the settings from being set up: the default colour is
    // there.
    QCOMPARE(HLVScanConfig->value("BackgroundColorR").toInt(), 140);
}

void TestStartup::savedPictureOutsideTheDataFolderIsNeverDeleted()
{
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath("precious.jpg");
    writeFile(precious, "keep me");
    {
        QSettings cache(dataFolder() + "/UserInfo.ini", QSettings::IniFormat);
        cache.setValue("UserName", "Ada");
        // The cache names a picture that is not in the data folder. Deleting whatever this entry
        // names would destroy a file that belongs to someone else.
        cache.setValue("thumbnail", precious);
    }
    // An incomplete design-suite sign-in forgets the saved user.
    prepareSettingsAndSession(*m_suite, FixedNetworkStatus(true), "en_US");

    QVERIFY(!QFile::exists(dataFolder() + "/UserInfo.ini"));
    QVERIFY(QFile::exists(precious));
    // The path is set to the data folder's own picture and does not keep the one from the cache.
    QCOMPARE(UserThumbnailPath, dataFolder() + "/thumbnail.jpg");
}

void TestStartup::updateChannelAndDefaults_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("formal");
    QTest::addColumn<int>("written");
    // A missing entry is read as formal and also written out as 1, while a stored 0 must stay 0.
    QTest::newRow("absent") << QVariant() << true << 1;
    QTest::newRow("testing channel") << QVariant(0) << false << 0;
    QTest::newRow("formal channel") << QVariant(1) << true << 1;
}

void TestStartup::updateChannelAndDefaults()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, formal);
    QFETCH(int, written);
    {
        // This store has to be gone before start-up opens the same file, since its destruction is
        // what writes the entries.
        QSettings config(dataFolder() + "/config.ini", QSettings::IniFormat);
        config.setValue("TopCameraFocus", 300);
        if (stored.isValid())
            config.setValue("FormalStatus", stored);
    }
    prepareSettingsAndSession(*m_suite, FixedNetworkStatus(false), "en_US");
    QCOMPARE(FormalStatus, formal);
    // QSettings may hold changes in memory, so they are written out before the file is opened
    // again.
    HLVScanConfig->sync();

    QSettings config(dataFolder() + "/config.ini", QSettings::IniFormat);
    QCOMPARE(config.value("FormalStatus").toInt(), written);
    for (const char *key : {"BackgroundColorR", "BackgroundColorG", "BackgroundColorB"})
        QCOMPARE(config.value(key).toInt(), 140);
    QCOMPARE(config.value("BottomCameraFocus").toInt(), 240);
    QCOMPARE(config.value("TopCameraFocus").toInt(), 300);
    QCOMPARE(IniPath, dataFolder() + "/config.ini");

    // The version goes to the platform's settings store, named by organisation and application,
    // and not to config.ini.
    QSettings platformStore("VelascaColor", "hlvsetting");
    QCOMPARE(platformStore.value("currentVersion").toString(), QString("1.2.0 (7Q40516)"));
}

void TestStartup::languageFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("index");
    // The expected row is looked up by name, so these cases survive a reordering of the table. An
    // Austrian locale gets the row of de_DE.
    QTest::newRow("German") << "de_AT" << int(LanguageList.indexOf("de_DE"));
    QTest::newRow("Traditional Chinese") << "zh_TW" << int(LanguageList.indexOf("zh_TW"));
    QTest::newRow("no matching row") << "xx_YY" << 0;
    QTest::newRow("C locale") << "C" << 0;
}

void TestStartup::languageFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(int, index);
    {
        QSettings config(dataFolder() + "/config.ini", QSettings::IniFormat);
        // No case here expects 5, so finding it afterwards would mean that the stored index had
        // won over the locale.
        config.setValue("LanguageIndex", 5);
    }
    prepareSettingsAndSession(*m_suite, FixedNetworkStatus(false), locale);
    QCOMPARE(LanguageIndex, index);
    HLVScanConfig->sync();
    QSettings config(dataFolder() + "/config.ini", QSettings::IniFormat);
    QCOMPARE(config.value("LanguageIndex").toInt(), index);
    QVERIFY(translater);
}

void TestStartup::unusableDataFolderLeavesStartUpWorking()
{
    // The data home is a regular file: no folder can be made below it.
    QTemporaryDir tmp;
    const QString blocker = tmp.filePath("not-a-folder");
    writeFile(blocker, "x");
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker));
    m_suite->setValue("token", "tok");
    m_suite->setValue("loginPicKey", "key");

    prepareSettingsAndSession(*m_suite, FixedNetworkStatus(true), "fr_FR");

    // Restored before the checks, because a failing check leaves the function at once and later
    // tests would inherit the unusable folder.
    qputenv("XDG_DATA_HOME", saved);
    QVERIFY(!LoginStatus);
    QVERIFY(flag_autoLogin);  // online, complete sign-in, no saved user
    QVERIFY(HLVScanConfig);
    // The language is still chosen although the settings have no folder to be saved in.
    QCOMPARE(LanguageIndex, int(LanguageList.indexOf("fr_FR")));
}

void TestStartup::fontLoadingKeepsTheLastFamily()
{
    const QString regular = loadFontFromFile(":/Font/release/font/Roboto-Regular.ttf");
    QVERIFY(regular.contains("Roboto"));
    // A face that cannot be loaded returns the family of the last successful load, so this call
    // depends on the one above having succeeded.
    QCOMPARE(loadFontFromFile(":/Font/release/font/no-such-face.ttf"), regular);

    loadApplicationFonts();
    // The font pointers are checked before they are used below; QVERIFY leaves the function if one
    // is null.
    QVERIFY(Roboto_Medium_Font && Roboto_Regular_Font && Roboto_Thin_Font);
    QCOMPARE(Roboto_Thin_Font->pointSize(), 11);
    QCOMPARE(Roboto_Thin_Font->styleHint(), QFont::System);
    QCOMPARE(Roboto_Medium_Font->family(), Roboto_Medium_Name);
    QVERIFY(!Roboto_Thin_Name.isEmpty());
}

TEMP_HOME_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
