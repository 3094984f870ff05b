// The incompatible-printer dialog inside the window: the port choice that
// finds one of the family's other printers runs it while the window is being
// built, every session again; its one button opens the configured sibling
// program (and ends the process only when the start worked) or, without it,
// offers the download; its close button only closes. The program's location
// is an absolute installation setting; a relative one is refused.
#include "app/constants.h"
#include "app/deployment.h"
#include "app/language.h"
#include "app/settings.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "online/networkstatus.h"
#include "online/onlinesettings.h"
#include "online/updatedialog.h"
#include "online/updateinstaller.h"
#include "printer/openvelascadialog.h"
#include "printer/serialportcatalogue.h"
#include "printer/siblingprogram.h"
#include "support/handoverrecorder.h"
#include "support/loopbackserver.h"
#include "support/modaldialogcloser.h"
#include "support/modalwatch.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Expected label texts are compared whole with what the dialog shows, so any change of wording
// there, even a space, has to be made here too.
const QString OpenText = QStringLiteral("If your printer is one of below, please open Velasca to use your scan module.");
const QString DownloadText =
    QStringLiteral("If your printer is one of below, please download and install Velasca to use your scan module.");

// Source texts of the dialog's own translation context.
const char *const DialogTexts[] = {
    "Dialog",
    "Incompatible Device",
    "If your printer is one of below, please download and install Velasca to use\nyour scan module.",
    "DOWNLOAD Velasca",
    "If your printer is one of below, please download and install Velasca to use your scan module.",
    "If your printer is one of below, please open Velasca to use your scan module.",
    "OPEN Velasca",
};

// Replaces the whole port catalogue, so the window finds exactly one port. It has to run before
// the window is built, because the search happens during construction; a second call simply takes
// the place of the first.
void listOnlyPrinter(const QString &productId)
{
    SerialPortEntry port;
    port.portName = QStringLiteral("ttyVexa0");
    port.description = QStringLiteral("Vexa");
    port.hasVendorIdentifier = port.hasProductIdentifier = true;
    // The identifier constants are hexadecimal text, hence base 16: "1a2b" would become 6699. Text
    // that is not a number gives 0 without an error, which is why initTestCase checks that the
    // model constants are not empty.
    port.vendorIdentifier = quint16(PrinterVidLower.toUInt(nullptr, 16));
    port.productIdentifier = quint16(productId.toUInt(nullptr, 16));
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{port}));
}

// The deployment setting as an installation would write it.
QStringList configureSibling(const QString &executable)
{
    // The folder is declared before the settings object, so the object is destroyed first and can
    // still write its file while the folder exists. Only the loaded setting outlives this
    // function.
    QTemporaryDir dir;
    QSettings file(dir.filePath(QStringLiteral("usbids.ini")), QSettings::IniFormat);
    // The part before the slash becomes the section of the ini file. The list returned below holds
    // the problems found; an empty one means the value was accepted, not that the program exists.
    file.setValue(QStringLiteral("SiblingProgram/Executable"), executable);
    return loadSiblingProgramSetting(file);
}

const char CheckPath[] = "/Halvora/Members/api2/CheckForUpdates";
// Serves both as the configured application id and as the key of the record in the served answer;
// the two have to agree for the record to be found.
const char AppId[] = "invalid.example.velascacolor";

QByteArray installerBytes()
{
    // 49152 bytes whose values repeat every 241, for example index 19 gives 247 % 241 = 6. That
    // period does not divide a piece of 4096 bytes, so a lost or swapped piece would show when the
    // contents are compared.
    QByteArray bytes;
    for (int i = 0; i < 48 * 1024; ++i)
        bytes.append(char(i * 13 % 241));
    return bytes;
}

// The button keeps this object name whether it reads OPEN or DOWNLOAD, so the same lookup serves
// both states.
QPushButton *actionButton(OpenVelascaDialog *d)
{
    return d->findChild<QPushButton *>(QStringLiteral("pushButton_downloadVelasca"));
}

QString contentText(OpenVelascaDialog *d)
{
    return d->findChild<QLabel *>(QStringLiteral("label_VelascaContent"))->text();
}

}

// Each test sets up ports, program location and server first and builds the window afterwards,
// since the dialog runs inside the constructor. What the dialog would do to the system is read
// from the hand-over record; what it looks like is read through the window probe or from the
// dialog itself.
class TestIncompatiblePrinter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, but init and cleanup around every test function and every
    // data row, so a row never starts from what the row before it left behind.
    void initTestCase();
    void init();
    void cleanup();

    void eachOtherModelBringsTheDialogUpDuringConstruction_data();
    void eachOtherModelBringsTheDialogUpDuringConstruction();
    void openButtonHandsOverToTheConfiguredProgram();
    void failedStartKeepsTheProcessAndTheWindow();
    void closeButtonOnlyCloses();
    void downloadHandsTheInstallerOver();
    void downloadThatDoesNotCompleteKeepsTheProgram_data();
    void downloadThatDoesNotCompleteKeepsTheProgram();
    void installCheckRunsOnceAndEverySessionShowsTheDialog();
    void programLocation_data();
    void programLocation();
    void catalogues_data();
    void catalogues();
    void textsAreTranslated();
    void dialogLooksAsDesigned();

private:
    // The watch is used up on the dialog of this one construction; a test that brings the dialog
    // up again needs its own.
    std::unique_ptr<MainWindow> buildWindowPressing(const char *button);
    // The checks inside end only this helper when they fail; the test is marked as failed but its
    // caller carries on.
    void serveDownload(const loopback::Reply &installer);

    // The server is given a plain pointer to the authority. Members are destroyed in reverse
    // order, so the authority has to stay declared before the server.
    std::unique_ptr<loopback::CertificateAuthority> m_ca;
    std::unique_ptr<loopback::Server> m_server;

    // Lives as long as the test object. The "nowhere" and "gone" paths below it are never created,
    // which makes them absolute, acceptable settings without a program behind them.
    QTemporaryDir m_dir;
    QString m_program;
    // The recorder holds the address of this member from initTestCase on, so it is reset by
    // assignment and has to stay in place.
    HandoverRecord m_record;
};

void TestIncompatiblePrinter::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    openAppSettings();
    QVERIFY(testenv::loadBuildDeployment());
    QVERIFY(!PrinterPidOther1.isEmpty() && !PrinterPidOther2.isEmpty() && !PrinterPidOther3.isEmpty());
    recordHandovers(&m_record);
    // A plain file at an absolute path is enough to count as installed. It is given no execute
    // permission, as the tests look at the recorded start and not at a running program.
    m_program = m_dir.filePath(QStringLiteral("opt/Velasca/Velasca"));
    QVERIFY(QDir().mkpath(QFileInfo(m_program).path()));
    QFile program(m_program);
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
}

void TestIncompatiblePrinter::init()
{
    // Besides emptying the lists this brings back the default outcomes, which single tests change
    // through startSucceeds and openSucceeds.
    m_record = HandoverRecord();
    // Several tests point the setting at a missing program or clear it, so each one begins again
    // with the installed program.
    QVERIFY(configureSibling(m_program).isEmpty());
    listOnlyPrinter(PrinterPidOther1);
}

void TestIncompatiblePrinter::cleanup()
{
    // A watch that never fired may hold references to local variables of the finished test; it
    // must not run during the next one.
    modalwatch::cancelAll();
    m_server.reset();
    // Takes back the online state that serveDownload sets, so that it does not reach the tests
    // that follow.
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(false));
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
}

// Builds the window while the dialog that comes up during construction gets
// the named button pressed.
std::unique_ptr<MainWindow> TestIncompatiblePrinter::buildWindowPressing(const char *button)
{
    const QString name = QString::fromLatin1(button);
    // The watch has to be in place before the window is made: the dialog blocks the constructor,
    // so nothing after that line could press the button.
    modalwatch::whenShown<OpenVelascaDialog>([name](OpenVelascaDialog *d) {
        d->findChild<QPushButton *>(name)->click();
    });
    return std::make_unique<MainWindow>();
}

void TestIncompatiblePrinter::eachOtherModelBringsTheDialogUpDuringConstruction_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("installed");
    // The model varies in the first three rows and the installation in the last. The expected
    // texts depend on the installation alone.
    QTest::newRow("first model, installed") << PrinterPidOther1 << true;
    QTest::newRow("second model, installed") << PrinterPidOther2 << true;
    QTest::newRow("third model, installed") << PrinterPidOther3 << true;
    QTest::newRow("third model, not installed") << PrinterPidOther3 << false;
}

void TestIncompatiblePrinter::eachOtherModelBringsTheDialogUpDuringConstruction()
{
    QFETCH(QString, productId);
    QFETCH(bool, installed);
    listOnlyPrinter(productId);
    // Installed rows need no step here, because init has already configured the existing program.
    if (!installed)
        QVERIFY(configureSibling(m_dir.filePath(QStringLiteral("nowhere/Velasca"))).isEmpty());

    // Has to exist before the window, or the constructor would wait for a dialog that nobody
    // closes.
    ModalDialogCloser closer;
    MainWindow window;

    // Closed by the stand-in before the constructor returned.
    QCOMPARE(closer.closed().size(), 1);
    const ClosedDialog &shown = closer.closed().first();
    QCOMPARE(shown.className, QStringLiteral("OpenVelascaDialog"));
    QCOMPARE(shown.texts, QStringList({QStringLiteral("Incompatible Device"), installed ? OpenText : DownloadText,
                                       "Vexa Mono", "Vexa Duo", "Vexa Lite"}));
    QCOMPARE(actionButton(peek(window).openVelascaDialog())->text(), installed ? "OPEN Velasca" : "DOWNLOAD Velasca");
    // 1 stands for a program that was found, 2 for one that was not; the button's caption and the
    // content text follow from it.
    QCOMPARE(peek(window).openVelascaDialog()->installStatus, installed ? 1 : 2);
    // No hand-shake: the port keeps the name no port has and stays closed.
    QCOMPARE(peek(window).scannerPID(), 2);
    QVERIFY(!peek(window).serial()->isOpen());
    QVERIFY(peek(window).ui()->label_CameraLoading1->isHidden() && peek(window).ui()->label_CameraLoading2->isHidden());
    // Bringing the dialog up and closing it must neither start the program nor end the process;
    // both belong to the button.
    QVERIFY(m_record.started.isEmpty() && m_record.exits.isEmpty());
}

void TestIncompatiblePrinter::openButtonHandsOverToTheConfiguredProgram()
{
    const auto window = buildWindowPressing("pushButton_downloadVelasca");
    // One start is expected, and its record holds the program's full path twice.
    QCOMPARE(m_record.started, QList<QStringList>({{m_program, m_program}}));
    // The exit is only recorded, not carried out, so construction returns and the dialog can still
    // be looked at.
    QCOMPARE(m_record.exits, QList<int>({0}));
    QVERIFY(m_record.opened.isEmpty());
    QVERIFY(!peek(window).openVelascaDialog()->isVisible());
}

void TestIncompatiblePrinter::failedStartKeepsTheProcessAndTheWindow()
{
    // Set before the window is built, since the press and the start attempt happen inside the
    // constructor.
    m_record.startSucceeds = false;
    const auto window = buildWindowPressing("pushButton_downloadVelasca");
    QCOMPARE(m_record.started, QList<QStringList>({{m_program, m_program}}));
    QVERIFY(m_record.exits.isEmpty());
    QVERIFY(!peek(window).openVelascaDialog()->isVisible());
    // The program goes on as after a closed dialog.
    QCOMPARE(peek(window).scannerPID(), 2);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestIncompatiblePrinter::closeButtonOnlyCloses()
{
    const auto window = buildWindowPressing("pushButton_VelascaClose");
    QVERIFY(!peek(window).openVelascaDialog()->isVisible());
    QVERIFY(m_record.started.isEmpty() && m_record.exits.isEmpty() && m_record.opened.isEmpty());
    QCOMPARE(peek(window).openVelascaDialog()->installStatus, 1);
}

// The update service names the installer behind a redirect; the sibling
// program is not installed, so the dialog offers the download.
void TestIncompatiblePrinter::serveDownload(const loopback::Reply &installer)
{
    // The authority is made once and kept for the whole run, because trust is given to the
    // process; the server is new for each call, so its hit counts start from zero.
    if (!m_ca) {
        m_ca = std::make_unique<loopback::CertificateAuthority>();
        QVERIFY2(m_ca->isValid(), qPrintable(m_ca->errorString()));
        m_ca->trustInThisProcess();
    }
    m_server = std::make_unique<loopback::Server>(m_ca.get());
    QVERIFY(m_server->start());
    OnlineSettings &s = onlineSettings();
    // Both update addresses lead to the local server, so it makes no difference which of the two
    // is in use.
    s.formalUpdateBase = s.testingUpdateBase = m_server->baseUrl();
    s.updateAppId = AppId;
    s.downloadHosts = QStringList{QStringLiteral("127.0.0.1")};
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(true));
    // The download takes three steps: the check answers with /get/installer, that redirects to
    // /files/setup.dmg, and only there does the caller's reply decide how the download ends.
    const QJsonObject record{{"latest_version", "0.1"}, {"download_url", m_server->url("/get/installer").toString()}};
    m_server->route(CheckPath, loopback::Reply::json(QJsonObject{{AppId, record}}));
    m_server->route("/get/installer", loopback::Reply::redirect(m_server->url("/files/setup.dmg")));
    m_server->route("/files/setup.dmg", installer);
    // Removes what an earlier row downloaded, so an installer found afterwards can only come from
    // this one.
    QDir(QFileInfo(downloadedInstallerPath()).path()).removeRecursively();
    // Replaces the installed program that init configured; with that one the button would open it
    // and nothing would be downloaded.
    QVERIFY(configureSibling(m_dir.filePath(QStringLiteral("nowhere/Velasca"))).isEmpty());
}

void TestIncompatiblePrinter::downloadHandsTheInstallerOver()
{
    serveDownload(loopback::Reply::bytes(installerBytes()));
    // The update dialog downloads at once, whatever the version, and the
    // completed installer ends the program from inside both dialogs' runs.
    const auto window = buildWindowPressing("pushButton_downloadVelasca");
    QCOMPARE(m_record.opened, QStringList{downloadedInstallerPath()});
    QCOMPARE(m_record.exits, QList<int>({0}));
    QVERIFY(m_record.started.isEmpty());
    QFile installer(downloadedInstallerPath());
    QVERIFY(installer.open(QIODevice::ReadOnly));
    QCOMPARE(installer.readAll(), installerBytes());
    // A single hit shows that the installer was fetched once, with no second download behind the
    // first.
    QCOMPARE(m_server->hits("/files/setup.dmg"), 1);
    // The status began as 2, as the program was missing, and turned to 1 once the installer had
    // been handed over.
    QCOMPARE(peek(window).openVelascaDialog()->installStatus, 1);
    QVERIFY(!peek(window).openVelascaDialog()->isVisible());
}

void TestIncompatiblePrinter::downloadThatDoesNotCompleteKeepsTheProgram_data()
{
    QTest::addColumn<QString>("ending");
    // The ending selects the server's reply, the result of opening the installer and which dialog
    // is watched; the expectations after the run are derived from it as well.
    QTest::newRow("installer not found") << "error";
    QTest::newRow("CANCEL during the download") << "cancel";
    QTest::newRow("installer there but not opened") << "not opened";
}

void TestIncompatiblePrinter::downloadThatDoesNotCompleteKeepsTheProgram()
{
    QFETCH(QString, ending);
    // For the cancelled row the 49152 bytes are sent in 12 pieces of 4096 with a pause between
    // them, so the press can come while the download is under way.
    if (ending == "error")
        serveDownload(loopback::Reply::status(404));
    else if (ending == "cancel")
        serveDownload(loopback::Reply::bytes(installerBytes()).inChunks(4096, 100));
    else
        serveDownload(loopback::Reply::bytes(installerBytes()));
    m_record.openSucceeds = ending != "not opened";

    // The flags prove that the callbacks ran to their end. Without them a dialog that never came
    // up would go unnoticed.
    bool cancelled = false;
    bool told = false;
    if (ending == "error") {
        // The failed download is told on the dialog's result page; OK ends it.
        modalwatch::whenShown<UpdateDialog>([&told](UpdateDialog *d) {
            auto *pages = d->findChild<QStackedWidget *>(QStringLiteral("MainStackedWidget"));
            // If the page does not come up in time, the macro returns from the callback only: told
            // stays false and OK is not pressed.
            QTRY_COMPARE_WITH_TIMEOUT(pages->currentIndex(), 3, 10000);
            told = d->findChild<QLabel *>(QStringLiteral("lb_NewestVersion"))->text()
                   == QStringLiteral("Oops! Online service is not available. Please try again later!");
            d->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
        });
    }
    if (ending == "cancel") {
        modalwatch::whenShown<UpdateDialog>([&cancelled](UpdateDialog *d) {
            auto *bar = d->findChild<QProgressBar *>(QStringLiteral("progressBar_download"));
            // Pressed once part of the installer has arrived.
            QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 5000);
            d->findChild<QPushButton *>(QStringLiteral("btn_cancel_3"))->click();
            cancelled = true;
        });
    }
    // Up to two watches are now waiting. The press on the first dialog opens the update dialog on
    // top of it, and the watch set above deals with that one while the constructor is still
    // running.
    const auto window = buildWindowPressing("pushButton_downloadVelasca");
    QCOMPARE(cancelled, ending == "cancel");
    QCOMPARE(told, ending == "error");
    QVERIFY(m_record.exits.isEmpty());
    QCOMPARE(m_record.opened.size(), ending == "not opened" ? 1 : 0);
    // A file is left only where the download was complete. After an error or a cancel nothing may
    // remain at the installer's path, not even a part.
    QCOMPARE(QFileInfo::exists(downloadedInstallerPath()), ending == "not opened");
    // Both dialogs closed; the program goes on as after a closed dialog.
    QVERIFY(!peek(window).openVelascaDialog()->isVisible());
    // Either outcome is accepted: the update dialog may be gone or may be kept hidden as a child.
    QVERIFY(peek(window).openVelascaDialog()->findChildren<UpdateDialog *>().isEmpty()
            || !peek(window).openVelascaDialog()->findChild<UpdateDialog *>()->isVisible());
    // A complete installer counts as 1 even though opening it failed; the other two endings leave
    // the status at 2.
    QCOMPARE(peek(window).openVelascaDialog()->installStatus, ending == "not opened" ? 1 : 2);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestIncompatiblePrinter::installCheckRunsOnceAndEverySessionShowsTheDialog()
{
    // Held by pointer so that it can be dropped in the middle of the test, before the test presses
    // a button itself.
    auto closer = std::make_unique<ModalDialogCloser>();
    MainWindow window;
    QCOMPARE(closer->closed().size(), 1);

    // The program goes away; the dialog keeps what it found when it was built.
    QVERIFY(configureSibling(m_dir.filePath(QStringLiteral("gone/Velasca"))).isEmpty());
    // The listed printer has not changed, so returning to the main window finds it and runs the
    // same dialog again.
    window.backtoMainWindow();
    QCOMPARE(closer->closed().size(), 2);
    QVERIFY(closer->closed().last().texts.contains(OpenText));
    QCOMPARE(peek(window).openVelascaDialog()->installStatus, 1);

    // Pressing OPEN now starts nothing: the program is not where it was.
    closer.reset();
    bool pressed = false;
    modalwatch::whenShown<OpenVelascaDialog>([&pressed](OpenVelascaDialog *d) {
        pressed = true;
        // The dialog still says OPEN from its earlier check, yet the location is looked at anew
        // when the start is due, so nothing is started.
        actionButton(d)->click();
    });
    window.backtoMainWindow();
    QVERIFY(pressed);
    QVERIFY(m_record.started.isEmpty() && m_record.exits.isEmpty());

    // After the installer was not found, the download button opens instead.
    OpenVelascaDialog dialog;
    // A dialog built now checks for itself and finds 2, while the window's own dialog keeps its 1.
    QCOMPARE(dialog.installStatus, 2);
    QSignalSpy exchange(&dialog, &OpenVelascaDialog::signalExchangeToVelasca);
    QSignalSpy update(&dialog, &OpenVelascaDialog::signalCloseForUpdateVelasca);
    // Called directly, with no window connected to this dialog, so the spies see the signals and
    // no download begins.
    dialog.CloseForUpdateVelasca();
    QCOMPARE(update.count(), 1);
    QCOMPARE(dialog.installStatus, 1);
    // Only the status changed; the caption stays as it was set.
    QCOMPARE(actionButton(&dialog)->text(), QStringLiteral("DOWNLOAD Velasca"));
    actionButton(&dialog)->click();
    // The press goes by the status and not by the caption: with 1 it asks to open the program
    // although the button reads DOWNLOAD.
    QCOMPARE(exchange.count(), 1);
}

void TestIncompatiblePrinter::programLocation_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("problem");
    QTest::newRow("absolute") << "/opt/Trevanta/Velasca/Velasca" << "/opt/Trevanta/Velasca/Velasca" << false;
    // Blanks at both ends are cut off, "/./" becomes "/" and the double slash becomes a single
    // one. The result equals the row above.
    QTest::newRow("cleaned") << " /opt/Trevanta/./Velasca//Velasca " << "/opt/Trevanta/Velasca/Velasca" << false;
    // An empty setting is no mistake; it just means that there is no sibling program.
    QTest::newRow("none") << "" << "" << false;
    QTest::newRow("relative") << "Velasca/Velasca" << "" << true;
    // Outside Windows an absolute path begins with a slash, so a drive letter makes this a
    // relative one.
    QTest::newRow("a drive path is relative here") << "C:/Program Files (x86)/Trevanta/Velasca/Velasca.exe" << ""
                                                   << true;
}

void TestIncompatiblePrinter::programLocation()
{
    QFETCH(QString, configured);
    QFETCH(QString, taken);
    QFETCH(bool, problem);

    // A file of the configured name under the current folder is never taken.
    QTemporaryDir cwd;
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    // For "Velasca/Velasca" this creates the folder and an empty file under the temporary folder.
    // The path then does exist from here, so its refusal can only be due to its being relative.
    if (!configured.trimmed().isEmpty() && !QDir::isAbsolutePath(configured.trimmed())) {
        QVERIFY(QDir().mkpath(QFileInfo(configured).path()));
        QFile planted(configured);
        QVERIFY(planted.open(QIODevice::WriteOnly));
    }
    QCOMPARE(configureSibling(configured).isEmpty(), !problem);
    QCOMPARE(siblingProgramPath(), taken);
    // Skipped when the machine really has a program at the taken path. An empty path never exists,
    // so the refused and empty rows always go through this part.
    if (!QFileInfo::exists(taken)) {
        DetectVelasca detector;
        QCOMPARE(detector.checkVelasca(), 2);
        ModalDialogCloser closer;
        MainWindow window;
        // Asks for the hand-over directly, past the dialog, to show that the start itself also
        // depends on the program being there.
        window.exchangeToVelasca();
        QVERIFY(m_record.started.isEmpty());
    }
    QVERIFY(QDir::setCurrent(before));
}

void TestIncompatiblePrinter::catalogues_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < 12; ++row) {
        // Languages without a catalogue file get no row, as there would be nothing to load.
        if (!LanguageQmFileList[row].isEmpty())
            QTest::newRow(qPrintable(LanguageList[row])) << row;
    }
}

void TestIncompatiblePrinter::catalogues()
{
    QFETCH(int, row);
    QTranslator t;
    // The catalogue is asked directly and not installed. A missing entry then comes back empty,
    // whereas tr() would fall back to the source text and hide the gap.
    QVERIFY(t.load(LanguageQmFileList[row]));
    for (const char *source : DialogTexts)
        QVERIFY2(!t.translate("OpenVelascaDialog", source).isEmpty(), source);
}

void TestIncompatiblePrinter::textsAreTranslated()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/Translate/release/trans/German.qm")));
    QCoreApplication::installTranslator(&german);
    OpenVelascaDialog installed;
    // The first dialog was built with the program from init, the second is built without one, so
    // both captions are made while German is active.
    QVERIFY(configureSibling(QString()).isEmpty());
    OpenVelascaDialog missing;
    // Taken out before the checks, so that a failing one does not leave later tests in German. The
    // dialogs keep the texts they were built with.
    QCoreApplication::removeTranslator(&german);

    QCOMPARE(actionButton(&installed)->text(), QStringLiteral("Velasca ÖFFNEN"));
    QCOMPARE(contentText(&installed),
             QStringLiteral("Wenn Ihr Drucker eines der folgenden Modelle ist, öffnen Sie Velasca, um Ihr Scanmodul "
                            "zu verwenden."));
    QCOMPARE(actionButton(&missing)->text(), QStringLiteral("Velasca HERUNTERLADEN"));
    QCOMPARE(installed.findChild<QLabel *>(QStringLiteral("label_VelascaTitle"))->text(),
             QStringLiteral("Inkompatibles Gerät"));
}

void TestIncompatiblePrinter::dialogLooksAsDesigned()
{
    OpenVelascaDialog dialog;
    const QImage shot = dialog.grab().toImage();
    // Saved before the comparisons, so the picture is there to look at when one of them fails.
    QVERIFY(shot.save(testenv::artefactDir() + QStringLiteral("/incompatible-printer-dialog.png")));
    // The picture is measured in device pixels, so this size and the points below hold for a pixel
    // ratio of 1.
    QCOMPARE(shot.size(), QSize(550, 414));
    // Each point is compared exactly, without tolerance, so it has to lie in an evenly coloured
    // area. A failure names the colour found, for example #884487 for 136, 68, 135.
    const struct {
        const char *what;
        QPoint at;
        QColor colour;
    } probes[] = {
        {"title strip", {300, 30}, QColor(136, 68, 135)},
        {"dialog", {10, 200}, QColor(255, 255, 255)},
        {"model panel", {35, 300}, QColor(242, 242, 242)},
        {"printer picture's top band", {90, 160}, QColor(136, 68, 135)},
        {"action button", {326, 362}, QColor(136, 68, 135)},
    };
    for (const auto &p : probes)
        QVERIFY2(QColor(shot.pixel(p.at)) == p.colour,
                 qPrintable(QStringLiteral("%1 is %2").arg(p.what, QColor(shot.pixel(p.at)).name())));
}

TEMP_HOME_TEST_MAIN(TestIncompatiblePrinter)
#include "tst_incompatibleprinter.moc"
