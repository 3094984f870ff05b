// The rotating banner on the main window, with the design suite's banner
// folder in a temporary home: two entries rotating with their links, the
// close button after its delay and not after a close, an empty or missing
// list, a picture name leaving the folder and a link that is no web address.
#include "app/language.h"
#include "app/settings.h"
#include "mainwindow/mainwindow.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "online/bannerlabel.h"
#include "printer/serialportcatalogue.h"
#include "support/linkrecorder.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "ui_mainwindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Tells the tests which picture is up by its fill colour, sampled at pixel (2, 2). A label without
// a picture gives an invalid QColor, and the test of the refused picture name relies on that to
// see that nothing is drawn.
QColor shownColour(MainWindow *w)
{
    const QPixmap picture = peek(w).ui()->lb_CycleBanner->pixmap(Qt::ReturnByValue);
    if (picture.isNull())
        return QColor();
    return QColor(picture.toImage().pixel(2, 2));
}

}

// Each test writes its pictures and list first and only then calls InitCycleBanner, which reads
// them. After that it drives the rotation by calling ShowCycleBanner itself, so no test waits for
// the five-second timer.
class TestBanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoEntriesRotateAndOpenTheirLinks();
    void closeButtonComesAfterItsDelayUnlessClosed();
    void listsThatShowNothing_data();
    void listsThatShowNothing();
    void pictureOutsideTheFolderAndNonWebLink();
    void languageFolderFollowsTheLanguage();

private:
    // The path has no slash at its end; callers add "/" before a file name.
    QString folder(const QString &code) const;
    void writeList(const QString &code, const QByteArray &text);
    void writePicture(const QString &path, const QColor &colour);

    std::unique_ptr<MainWindow> m_window;
    // Registered as the URL handler by address for the whole run, so it is a member of the test
    // object and init() only empties its list of opened links.
    LinkRecorder m_links;
};

void TestBanner::initTestCase()
{
    openAppSettings();
    // With no port listed the window finds no printer, whatever is plugged into the machine. That
    // brings up the message init() has to close.
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    // QDesktopServices hands URLs of a registered scheme to the recorder and not to the desktop,
    // so no browser starts. The file scheme is registered too: a file link that got through would
    // show up in the list of opened links.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_links, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_links, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_links, "open");
}

void TestBanner::init()
{
    // Runs before every test and every data row. The "no list file" row depends on it, since lists
    // written by earlier tests would otherwise still be there.
    QDir(QDir::homePath() + "/.Corlinde").removeRecursively();
    // Index 0 is the language whose banner folder is "en", the one most tests fill.
    LanguageIndex = 0;
    m_links.opened.clear();
    ModalDialogCloser closer; // the no-printer message while the window is built
    m_window = std::make_unique<MainWindow>();
}

void TestBanner::cleanup()
{
    m_window.reset();
}

QString TestBanner::folder(const QString &code) const
{
    return QDir::homePath() + "/.Corlinde/ad/cycle/" + code;
}

// The list holds JSON although its file name ends in .xml. A failing QVERIFY in here leaves only
// this helper: the test is marked as failed, but its caller runs on.
void TestBanner::writeList(const QString &code, const QByteArray &text)
{
    QVERIFY(QDir().mkpath(folder(code)));
    QFile f(folder(code) + "/" + code + ".xml");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The bytes are sure to be on disk only when f is destroyed at the end of this function, which
    // is before any caller starts the banner.
    f.write(text);
}

void TestBanner::writePicture(const QString &path, const QColor &colour)
{
    // One flat colour, so the sampled pixel is the same wherever it lies in the picture. The
    // callers name .png files, which lose no colour, and the tests can compare exactly.
    QImage picture(70, 9, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(picture.save(path));
}

void TestBanner::twoEntriesRotateAndOpenTheirLinks()
{
    // Red stands for entry 0 and blue for entry 1, so the colour on the label tells the index.
    writePicture(folder("en") + "/one.png", Qt::red);
    writePicture(folder("en") + "/two.png", Qt::blue);
    writeList("en", R"({"ADList":[{"imageFile":"one.png","imageLink":"https://ads.example.invalid/1"},)"
                    R"({"imageFile":"two.png","imageLink":"https://ads.example.invalid/2"}]})");
    MainWindow *w = m_window.get();
    w->InitCycleBanner();

    QVERIFY(!peek(w).ui()->lb_CycleBanner->isHidden());
    QVERIFY(peek(w).ui()->lb_CycleBanner->isEnabled());
    QVERIFY(peek(w).ui()->btn_CloseBanner->isHidden());
    QVERIFY(windowPart<QTimer>(w, "timerBanner")->isActive());
    // The interval is only checked, never waited for. The ShowCycleBanner calls below stand in for
    // the ticks: the first goes from index 0 to 1, the second from 1 back to 0.
    QCOMPARE(windowPart<QTimer>(w, "timerBanner")->interval(), 5000);
    QCOMPARE(shownColour(w), QColor(Qt::red));

    // A release of any button is a click on the picture shown.
    QTest::mouseRelease(peek(w).ui()->lb_CycleBanner, Qt::RightButton);
    w->ShowCycleBanner();
    QCOMPARE(shownColour(w), QColor(Qt::blue));
    QTest::mouseRelease(peek(w).ui()->lb_CycleBanner, Qt::LeftButton);
    w->ShowCycleBanner();
    QCOMPARE(peek(w).bannerIndex(), 0);
    QCOMPARE(shownColour(w), QColor(Qt::red));
    // Two releases give exactly two links in the order of the pictures, so rotating by itself
    // opens nothing.
    QCOMPARE(m_links.opened, (QList<QUrl>{QUrl("https://ads.example.invalid/1"), QUrl("https://ads.example.invalid/2")}));

    // Another page closes it; the next start begins again at the first picture.
    w->on_stackedWidget_currentChanged(2);
    QVERIFY(peek(w).ui()->lb_CycleBanner->isHidden());
    QVERIFY(!windowPart<QTimer>(w, "timerBanner")->isActive());
    w->InitCycleBanner();
    QCOMPARE(peek(w).bannerIndex(), 0);
    QCOMPARE(shownColour(w), QColor(Qt::red));
}

void TestBanner::closeButtonComesAfterItsDelayUnlessClosed()
{
    writePicture(folder("en") + "/one.png", Qt::red);
    writeList("en", R"({"ADList":[{"imageFile":"one.png","imageLink":"https://ads.example.invalid/1"}]})");
    MainWindow *w = m_window.get();
    w->InitCycleBanner();
    // Checked first because the next lines dereference the timer; a failing QVERIFY returns from
    // the test.
    QVERIFY(windowPart<QTimer>(w, "timerBannerClose"));
    QCOMPARE(windowPart<QTimer>(w, "timerBannerClose")->interval(), 10000);
    QVERIFY(windowPart<QTimer>(w, "timerBannerClose")->isActive());
    QVERIFY(peek(w).ui()->btn_CloseBanner->isHidden());

    // Closed within the delay: the button stays away when the delay is over.
    w->CloseCycleBanner();
    // A stopped timer is proof enough that the button stays away, without waiting ten seconds.
    QVERIFY(!windowPart<QTimer>(w, "timerBannerClose")->isActive());

    // Not closed: the button comes (the delay shortened for the test), and
    // pressing it stops everything.
    w->InitCycleBanner();
    // Calling start() on a running QTimer restarts it with the new interval and keeps its
    // connections, so the window's own handler still runs, after 20 ms. QTRY_VERIFY then turns the
    // event loop until the button shows.
    windowPart<QTimer>(w, "timerBannerClose")->start(20);
    QTRY_VERIFY(!peek(w).ui()->btn_CloseBanner->isHidden());
    QVERIFY(peek(w).ui()->btn_CloseBanner->isEnabled());
    QTest::mouseClick(peek(w).ui()->btn_CloseBanner, Qt::LeftButton);
    QVERIFY(peek(w).ui()->btn_CloseBanner->isHidden());
    QVERIFY(peek(w).ui()->lb_CycleBanner->isHidden());
    QVERIFY(!windowPart<QTimer>(w, "timerBanner")->isActive());
    QVERIFY(peek(w).bannerImages().isEmpty());
}

void TestBanner::listsThatShowNothing_data()
{
    QTest::addColumn<QByteArray>("text"); // empty: no list file at all
    QTest::newRow("no list file") << QByteArray();
    QTest::newRow("empty list") << QByteArray(R"({"ADList":[]})");
    QTest::newRow("unparsable") << QByteArray("<ads/>");
}

void TestBanner::listsThatShowNothing()
{
    QFETCH(QByteArray, text);
    // Without the write there is no folder either, because init() removed the whole tree.
    if (!text.isEmpty())
        writeList("en", text);
    MainWindow *w = m_window.get();
    w->InitCycleBanner();
    QVERIFY(peek(w).ui()->lb_CycleBanner->isHidden());
    QVERIFY(!windowPart<QTimer>(w, "timerBanner")->isActive());
    // The window may have no close timer at all when nothing was ever shown, so the null check
    // comes first.
    QVERIFY(!windowPart<QTimer>(w, "timerBannerClose") || !windowPart<QTimer>(w, "timerBannerClose")->isActive());
    // A stray tick or click on the empty banner does nothing and divides by nothing.
    w->ShowCycleBanner();
    w->OpenLink();
    QCOMPARE(peek(w).bannerIndex(), 0);
    QVERIFY(m_links.opened.isEmpty());
}

void TestBanner::pictureOutsideTheFolderAndNonWebLink()
{
    // A picture beside the banner folders, reached only by "..".
    writePicture(QDir::homePath() + "/.Corlinde/ad/secret.png", Qt::green);
    // The second entry has a good picture and a refused link, which shows that the two are judged
    // apart.
    writePicture(folder("en") + "/ok.png", Qt::red);
    // From ad/cycle/en the two ".." lead through ad/cycle to ad, so the name resolves to the green
    // picture written above. That file exists and can be read: an empty label means the name was
    // refused, not that loading failed.
    writeList("en", R"({"ADList":[{"imageFile":"../../secret.png","imageLink":"file:///etc/passwd"},)"
                    R"({"imageFile":"ok.png","imageLink":"mailto:ads@example.invalid"}]})");
    MainWindow *w = m_window.get();
    w->InitCycleBanner();
    QVERIFY(!peek(w).ui()->lb_CycleBanner->isHidden());
    // The refused picture keeps its place in the list as a null image. The label is therefore
    // visible but empty at index 0, and the next step reaches ok.png at index 1.
    QVERIFY(peek(w).bannerImages().at(0).isNull());
    QVERIFY(!shownColour(w).isValid());
    QTest::mouseRelease(peek(w).ui()->lb_CycleBanner, Qt::LeftButton);
    w->ShowCycleBanner();
    QCOMPARE(shownColour(w), QColor(Qt::red));
    QTest::mouseRelease(peek(w).ui()->lb_CycleBanner, Qt::LeftButton);
    QVERIFY(m_links.opened.isEmpty());
}

void TestBanner::languageFolderFollowsTheLanguage()
{
    writePicture(folder("ja") + "/ja.png", Qt::yellow);
    writeList("ja", R"({"ADList":[{"imageFile":"ja.png","imageLink":"https://ads.example.invalid/ja"}]})");
    // The "en" list is empty, so reading the wrong folder would leave the label without a picture
    // and the comparison with yellow would fail.
    writeList("en", R"({"ADList":[]})");
    LanguageIndex = LanguageListMac.indexOf("ja");
    m_window->InitCycleBanner();
    // Set back before the comparison, because a failing QCOMPARE returns from the test at once.
    LanguageIndex = 0;
    QCOMPARE(shownColour(m_window.get()), QColor(Qt::yellow));
}

TEMP_HOME_TEST_MAIN(TestBanner)
#include "tst_banner.moc"
