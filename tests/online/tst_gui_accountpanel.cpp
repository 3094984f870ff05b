// The main window's account side: what its first show does (saved user,
// silent sign-in, the offered dialog, nothing when offline), the shade that
// goes however the dialog closes, the account panel's pictures and buttons,
// sign-in from the panel and sign-out, against a loopback account service
// over TLS.
#include "app/settings.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "online/logindialog.h"
#include "online/networkstatus.h"
#include "online/savedsignin.h"
#include "online/usercache.h"
#include "printer/serialportcatalogue.h"
#include "support/fakeaccount.h"
#include "support/loopbackserver.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// Reads the middle pixel, since the test pictures are recognised by their colour. A label without
// a picture gives an invalid colour, which equals none of the colours the tests expect.
QColor centreOf(QLabel *label)
{
    const QPixmap picture = label->pixmap(Qt::ReturnByValue);
    if (picture.isNull())
        return QColor();
    const QImage image = picture.toImage();
    return QColor(image.pixel(image.width() / 2, image.height() / 2));
}

// Top-level widgets include hidden ones, so the dialog used for the silent sign-in is found as
// well. An empty list therefore says more than "none visible": no sign-in dialog exists at all.
QList<LoginDialog *> loginDialogs()
{
    QList<LoginDialog *> found;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (auto *d = qobject_cast<LoginDialog *>(w))
            found << d;
    return found;
}

// Gives null while there is none, so tests can poll it with QTRY_VERIFY until the dialog comes up.
LoginDialog *visibleLoginDialog()
{
    const auto dialogs = loginDialogs();
    for (LoginDialog *d : dialogs)
        if (d->isVisible())
            return d;
    return nullptr;
}

// Whether the shade lies above the pages (it is the form's last child then).
bool shadeRaised(MainWindow *w)
{
    // Qt keeps sibling widgets in stacking order in the parent's child list, and raise() moves a
    // widget to its end. The shade covers the pages when its index is the higher one.
    const QObjectList siblings = peek(w).ui()->widget_background->parentWidget()->children();
    return siblings.indexOf(peek(w).ui()->widget_background) > siblings.indexOf(peek(w).ui()->stackedWidget);
}

}

// The signed-in user lives in globals such as LoginStatus, UserName and UserToken. A test sets
// these and the network status before the window is first shown, because the first show decides
// from them what to do, and then compares the panel, the stores and the server's request counts.
class TestAccountPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savedUserIsShownWithoutARequest();
    void silentSignInFillsThePanelAndRemembers();
    void failedSilentSignInLeavesThePanelAlone();
    void offlineFirstShowOffersNothing();
    void onlineFirstShowOffersTheDialog();
    void shadeGoesHoweverTheDialogCloses_data();
    void shadeGoesHoweverTheDialogCloses();
    void signInFromThePanelAndSignOut();
    void missingPictureKeepsTheEarlierOnes();
    void nicknameShowsAsPlainText();

private:
    void makeWindow();
    QString suiteValue(const QString &key);

    // Declared before the server, which is given a plain pointer to it: members are destroyed in
    // reverse order, so the authority outlives the server.
    std::unique_ptr<loopback::CertificateAuthority> m_ca;
    std::unique_ptr<loopback::Server> m_server;
    // The account the server answers for. Tests take both what they type and what they expect from
    // it, so its values stand in one place.
    fakeaccount::Member m_member;
    // Owned by the test and deleted in cleanup(); every test makes its own through makeWindow().
    MainWindow *m_window = nullptr;
};

void TestAccountPanel::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    m_ca = std::make_unique<loopback::CertificateAuthority>();
    QVERIFY2(m_ca->isValid(), qPrintable(m_ca->errorString()));
    // Needed before the first request: the server's certificate comes from this authority, and TLS
    // would otherwise refuse the connection.
    m_ca->trustInThisProcess();
    openAppSettings();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
}

void TestAccountPanel::init()
{
    // A server for each test, so no request from an earlier test is counted.
    m_server = std::make_unique<loopback::Server>(m_ca.get());
    QVERIFY(m_server->start());
    fakeaccount::serve(*m_server, m_member);
    fakeaccount::useServer(*m_server);
    // Online is the default for every test. Those that need the offline case install their own
    // status before the window is shown.
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(true));
    // The user is global state, so the one signed in by the last test would otherwise greet the
    // next window.
    fakeaccount::forgetEverybody();
}

void TestAccountPanel::cleanup()
{
    // The window goes first, and the dialogs are listed only after that, so one destroyed along
    // with the window is not deleted a second time. The server goes last, when no dialog is left
    // that could still be talking to it.
    delete m_window;
    m_window = nullptr;
    const auto dialogs = loginDialogs();
    for (LoginDialog *d : dialogs)
        delete d;
    m_server.reset();
}

void TestAccountPanel::makeWindow()
{
    // Without a printer the window asks for one while it is built; answer
    // that, then stop answering so the sign-in dialog stays up.
    {
        ModalDialogCloser closer;
        m_window = new MainWindow;
    }
    // Requests made while the window was built are dropped, so the counts in the tests cover only
    // what happens from the first show on.
    m_server->clearRequests();
}

QString TestAccountPanel::suiteValue(const QString &key)
{
    // Opened anew for each reading, and owned here. A missing key reads as an empty string, which
    // is what the sign-out test expects.
    std::unique_ptr<QSettings> store(openDesignSuiteStore());
    return store->value(key).toString();
}

void TestAccountPanel::savedUserIsShownWithoutARequest()
{
    // LoginStatus is set before the window exists, as it is after a start with a remembered user.
    // The name, address and picture are all in memory, so the panel needs nothing from the server.
    LoginStatus = true;
    UserName = QStringLiteral("Ada");
    UserEmail = QStringLiteral("ada@example.invalid");
    UserThumbnail = QImage(32, 32, QImage::Format_RGB32);
    UserThumbnail.fill(QColor(0, 0, 255));
    makeWindow();
    m_window->show();

    // Polled because the panel may be filled only after show() has returned.
    QTRY_COMPARE_WITH_TIMEOUT(peek(m_window).ui()->lb_nickname->text(), QString("Ada"), 5000);
    QCOMPARE(peek(m_window).ui()->lb_nickname_2->text(), QString("Ada"));
    QCOMPARE(peek(m_window).ui()->textEdit_email->toPlainText(), QString("ada@example.invalid"));
    QVERIFY(peek(m_window).ui()->btn_login->isHidden());
    QVERIFY(!peek(m_window).ui()->btn_logout->isHidden());
    QCOMPARE(centreOf(peek(m_window).ui()->lb_thumbnail_small), QColor(0, 0, 255));
    QCOMPARE(centreOf(peek(m_window).ui()->lb_thumbnail), QColor(0, 0, 255));
    // The picture keeps its shape inside the label.
    QCOMPARE(peek(m_window).ui()->lb_thumbnail->pixmap(Qt::ReturnByValue).size().width(),
             qMin(peek(m_window).ui()->lb_thumbnail->width(), peek(m_window).ui()->lb_thumbnail->height()));
    // The server is running and the network counts as online, so no request means none was needed.
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(loginDialogs().isEmpty());

    // Later show events change nothing.
    m_window->hide();
    m_window->show();
    // Gives a dialog opened late by the second show the time to appear before the check.
    QTest::qWait(50);
    QVERIFY(loginDialogs().isEmpty());
}

void TestAccountPanel::silentSignInFillsThePanelAndRemembers()
{
    flag_autoLogin = true;
    UserToken = m_member.token;
    // Set only here, and looked up in the design suite's store at the end: a sign-in by token has
    // to keep the key it started with.
    UserLoginPicKey = QStringLiteral("key-from-suite");
    makeWindow();
    m_window->show();
    QTRY_COMPARE_WITH_TIMEOUT(peek(m_window).ui()->lb_nickname->text(), m_member.nickname, 5000);
    QVERIFY(LoginStatus);
    // The silent sign-in runs through a real login dialog that exists but is not shown.
    QVERIFY(peek(m_window).autoLoginDialog());
    QVERIFY(!peek(m_window).autoLoginDialog()->isVisible());
    QCOMPARE(centreOf(peek(m_window).ui()->lb_thumbnail_small), QColor(0, 200, 0));
    // One request with the token is all it takes; the other counter must stay at 0.
    QCOMPARE(m_server->hits("/Halvora/Members/WITHTOKEN/JSON"), 1);
    QCOMPARE(m_server->hits("/HLVSupport/Support/ClientRegister/JSON"), 0);
    // Remembered: the next start shows the saved user without a request.
    QCOMPARE(QSettings(UserInfoPath, QSettings::IniFormat).value("UserName").toString(), m_member.nickname);
    QCOMPARE(suiteValue("token"), m_member.token);
    QCOMPARE(suiteValue("loginPicKey"), QString("key-from-suite"));
}

void TestAccountPanel::failedSilentSignInLeavesThePanelAlone()
{
    flag_autoLogin = true;
    // Differs from the member's token, so the service turns it down.
    UserToken = QStringLiteral("expired");
    makeWindow();
    // Taken before the show, so the later comparison needs no fixed text for the signed-out panel.
    const QString smallBefore = peek(m_window).ui()->lb_nickname->text();
    m_window->show();
    // A hit is counted when the request arrives, which is before the window has dealt with the
    // answer. The wait below leaves time for that; without it the checks could pass too early.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->hits("/Halvora/Members/WITHTOKEN/JSON"), 1, 5000);
    QTest::qWait(100);
    QVERIFY(!LoginStatus);
    QCOMPARE(peek(m_window).ui()->lb_nickname->text(), smallBefore);
    QVERIFY(visibleLoginDialog() == nullptr);
    QVERIFY(!peek(m_window).autoLoginDialog()->isVisible());
}

void TestAccountPanel::offlineFirstShowOffersNothing()
{
    // Replaces the status from init() and has to come before the show, which asks for it.
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(false));
    makeWindow();
    m_window->show();
    // That nothing happens cannot be polled for, so the event loop runs for a while before the
    // checks.
    QTest::qWait(100);
    QVERIFY(loginDialogs().isEmpty());
    QVERIFY(!shadeRaised(m_window));

    // The panel's LOGIN does nothing while offline either.
    m_window->on_btn_login_clicked();
    QVERIFY(loginDialogs().isEmpty());
}

void TestAccountPanel::onlineFirstShowOffersTheDialog()
{
    makeWindow();
    m_window->show();
    QTRY_VERIFY(visibleLoginDialog());
    // A QPointer turns null when the dialog is deleted, which lets the last check see the release
    // without touching freed memory.
    QPointer<LoginDialog> dialog = visibleLoginDialog();
    QVERIFY(dialog->isModal());
    QVERIFY(shadeRaised(m_window));
    QCOMPARE(peek(m_window).ui()->widget_background->pos(), QPoint(0, 0));

    // Frameless: purple title band, grey outline, white ground.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Exposed does not yet mean fully painted, so the picture is taken a little later.
    QTest::qWait(100);
    const QImage shot = dialog->grab().toImage();
    QVERIFY(shot.save(testenv::artefactDir() + "/signin-dialog.png"));
    // The grab is in device pixels, so this size and the points below hold at a scale factor of 1.
    QCOMPARE(shot.size(), QSize(280, 396));
    // The three points are inside the title band, on the left edge itself, and ten pixels in from
    // that edge.
    QCOMPARE(QColor(shot.pixel(240, 33)), QColor(136, 68, 135));
    QCOMPARE(QColor(shot.pixel(0, 200)), QColor(Qt::gray));
    QCOMPARE(QColor(shot.pixel(10, 200)), QColor(Qt::white));

    // Closing it refreshes the panel as signed out and takes the shade away.
    QTest::mouseClick(dialog->findChild<QPushButton *>("btn_Close"), Qt::LeftButton);
    // Checked without polling: the click is handled before mouseClick() returns, and the shade
    // must be gone by then. The dialog's release is polled for, since it may need another turn of
    // the event loop.
    QVERIFY(!shadeRaised(m_window));
    QVERIFY(!peek(m_window).ui()->btn_login->isHidden());
    QVERIFY(peek(m_window).ui()->btn_logout->isHidden());
    QCOMPARE(peek(m_window).ui()->lb_nickname->text(), QString());
    // A closed dialog with nothing running is released.
    QTRY_VERIFY(dialog.isNull());
}

void TestAccountPanel::shadeGoesHoweverTheDialogCloses_data()
{
    QTest::addColumn<QString>("way");
    // Decides the final state: the first three ways leave the user signed out, the last one signed
    // in.
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("close button") << "button" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("window manager's close") << "close" << false;
    QTest::newRow("sign-in") << "sign-in" << true;
}

void TestAccountPanel::shadeGoesHoweverTheDialogCloses()
{
    QFETCH(QString, way);
    QFETCH(bool, signedIn);
    makeWindow();
    m_window->show();
    QTRY_VERIFY(visibleLoginDialog());
    QPointer<LoginDialog> dialog = visibleLoginDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(shadeRaised(m_window));

    if (way == "button") {
        QTest::mouseClick(dialog->findChild<QPushButton *>("btn_Close"), Qt::LeftButton);
    } else if (way == "escape") {
        auto *account = dialog->findChild<QLineEdit *>("lineEdit_account");
        // The key goes to the text field, which has no use for Escape and passes it on to the
        // dialog. This is the case of a user who gives up while typing.
        account->setFocus();
        QTest::keyClick(account, Qt::Key_Escape);
    } else if (way == "close") {
        // close() sends the same close event as the window manager's button and returns true only
        // if the dialog accepts it.
        QVERIFY(dialog->close());
    } else {
        // The only way that needs the server's answer before the dialog closes, hence the five
        // seconds allowed for the shade below.
        dialog->findChild<QLineEdit *>("lineEdit_account")->setText(m_member.email);
        dialog->findChild<QLineEdit *>("lineEdit_pwd")->setText(m_member.password);
        QTest::mouseClick(dialog->findChild<QPushButton *>("btn_login"), Qt::LeftButton);
    }
    // The pages take clicks again: the shade lies below them.
    QTRY_VERIFY_WITH_TIMEOUT(!shadeRaised(m_window), 5000);
    // childAt() gives the topmost visible child at a point. If it were the shade, clicks in the
    // middle of the pages would still land there.
    const QPoint middle = peek(m_window).ui()->stackedWidget->geometry().center();
    QVERIFY(peek(m_window).ui()->centralWidget->childAt(middle) != peek(m_window).ui()->widget_background);
    QCOMPARE(LoginStatus, signedIn);
    // One of the two buttons is hidden at a time, so both checks follow from the same flag.
    QCOMPARE(peek(m_window).ui()->btn_login->isHidden(), signedIn);
    QCOMPARE(peek(m_window).ui()->btn_logout->isHidden(), !signedIn);
    // Closed with nothing running: released, and not shown again.
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(visibleLoginDialog() == nullptr);
}

void TestAccountPanel::signInFromThePanelAndSignOut()
{
    // Offline for the first show, so no dialog is offered and the sign-in has to start from the
    // panel. The status is switched back after show(), because LOGIN does nothing while offline.
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(false));
    makeWindow();
    m_window->show();
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(true));

    auto *panel = peek(m_window).ui()->widget_UserInfo;
    QVERIFY(!panel->isVisible());
    // The button toggles the panel: this click opens it, and the same click at the end hides and
    // disables it.
    QTest::mouseClick(peek(m_window).ui()->btn_user, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->isEnabled());

    QTest::mouseClick(peek(m_window).ui()->btn_login, Qt::LeftButton);
    QTRY_VERIFY(visibleLoginDialog());
    LoginDialog *dialog = visibleLoginDialog();
    dialog->findChild<QLineEdit *>("lineEdit_account")->setText(m_member.email);
    dialog->findChild<QLineEdit *>("lineEdit_pwd")->setText(m_member.password);
    QTest::mouseClick(dialog->findChild<QPushButton *>("btn_login"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(peek(m_window).ui()->lb_nickname->text(), m_member.nickname, 5000);
    // The panel shows the address the service reports for the member, kept apart here from the one
    // typed to sign in.
    QCOMPARE(peek(m_window).ui()->textEdit_email->toPlainText(), m_member.memberEmail);
    QVERIFY(peek(m_window).ui()->btn_login->isHidden());
    QVERIFY(!peek(m_window).ui()->btn_logout->isHidden());
    // This green is the picture the account service hands out, so the label shows a downloaded
    // image.
    QCOMPARE(centreOf(peek(m_window).ui()->lb_thumbnail), QColor(0, 200, 0));
    QCOMPARE(suiteValue("token"), m_member.token);
    QVERIFY(QFile::exists(UserInfoPath));

    // Sign-out: the panel stays open with the signed-out pictures and LOGIN,
    // the cache is gone and the design suite is signed out too.
    QTest::mouseClick(peek(m_window).ui()->btn_logout, Qt::LeftButton);
    // Checked right after the click, without polling: signing out does not wait for an answer from
    // the server.
    QVERIFY(!LoginStatus);
    QVERIFY(panel->isVisible());
    QVERIFY(!peek(m_window).ui()->btn_login->isHidden());
    QVERIFY(peek(m_window).ui()->btn_logout->isHidden());
    QCOMPARE(peek(m_window).ui()->lb_nickname->text(), QString());
    QCOMPARE(peek(m_window).ui()->textEdit_email->toPlainText(), QString());
    QVERIFY(centreOf(peek(m_window).ui()->lb_thumbnail) != QColor(0, 200, 0));
    QVERIFY(!QFile::exists(UserInfoPath));
    // The picture is cached in a file of its own, which has to go along with the user's record.
    QVERIFY(!QFile::exists(UserThumbnailPath));
    QCOMPARE(suiteValue("token"), QString());
    QCOMPARE(suiteValue("loginPicKey"), QString());

    QTest::mouseClick(peek(m_window).ui()->btn_user, Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QVERIFY(!panel->isEnabled());
}

void TestAccountPanel::missingPictureKeepsTheEarlierOnes()
{
    // The window is never shown here. UpdateUserInfo is called directly, so nothing the first show
    // does can change the labels in between.
    makeWindow();
    LoginStatus = true;
    UserName = QStringLiteral("First");
    UserThumbnail = QImage(16, 16, QImage::Format_RGB32);
    UserThumbnail.fill(QColor(255, 0, 0));
    m_window->UpdateUserInfo();
    UserName = QStringLiteral("Second");
    // Stands for a user whose picture could not be had. The name must change to "Second" while
    // both labels keep the red picture.
    UserThumbnail = QImage();
    m_window->UpdateUserInfo();
    QCOMPARE(peek(m_window).ui()->lb_nickname->text(), QString("Second"));
    QCOMPARE(centreOf(peek(m_window).ui()->lb_thumbnail_small), QColor(255, 0, 0));
    QCOMPARE(centreOf(peek(m_window).ui()->lb_thumbnail), QColor(255, 0, 0));
}

void TestAccountPanel::nicknameShowsAsPlainText()
{
    // Markup from the server would lay out (and load) a picture of 20000 pixels.
    const QImage picture(8, 8, QImage::Format_RGB32);
    // The file has to exist: a label reading the name as markup could then really load it and
    // stretch it to the width given.
    const QString file = testenv::artefactDir() + "/nickname-picture.png";
    QVERIFY(picture.save(file));
    const QString nickname = QStringLiteral("<img src=\"%1\" width=\"20000\"><b>Bo</b>").arg(file);
    makeWindow();
    LoginStatus = true;
    UserName = nickname;
    m_window->UpdateUserInfo();
    for (QLabel *label : {peek(m_window).ui()->lb_nickname, peek(m_window).ui()->lb_nickname_2}) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), nickname);
        // text() returns the same string whether or not it is laid out as markup, so the width is
        // the real proof. The name as plain letters stays below 2000 pixels, while the picture
        // alone would take 20000.
        QVERIFY2(label->sizeHint().width() < 2000, qPrintable(QString::number(label->sizeHint().width())));
    }
}

TEMP_HOME_TEST_MAIN(TestAccountPanel)
#include "tst_gui_accountpanel.moc"
