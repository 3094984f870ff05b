// Every box and dialog of the main window is transient for it, so that a
// window manager keeps it above the window rather than mapping it behind (and
// the window, blocked by a modal box nobody sees, dead): the toolkit's
// transient parent and the WM_TRANSIENT_FOR the display holds, each box
// opened the way the application opens it.
#include "app/messages.h"
#include "app/settings.h"
#include "capture/camerapages.h"
#include "capture/framesaver.h"
#include "capture/setcameradialog.h"
#include "dialogs/referancedialog_mac.h"
#include "dialogs/settingdialog.h"
#include "mainwindow/mainwindow.h"
#include "support/windowprobe.h"
#include "online/networkstatus.h"
#include "printer/openvelascadialog.h"
#include "printer/serialportcatalogue.h"
#include "printer/warningdialog.h"
#include "printer/windowlinkactions.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// What was seen of a box while it was up.
struct Sighting {
    bool seen = false;
    QWindow *transientParent = nullptr;
    quint32 windowManagerOwner = 0;
};

QWidget *visibleTopLevel(const QString &className)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->isVisible() && QLatin1String(w->metaObject()->className()) == className)
            return w;
    return nullptr;
}

}

class TestBoxesAboveWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void boxIsTransientForTheWindow_data();
    void boxIsTransientForTheWindow();

private:
    void open(const QString &how);
    // From now on until the box of `className` is seen (on two ticks in a
    // row: a modal run starts its loop after the first), records what the
    // window system knows of it, then closes it.
    void watchFor(const QString &className, Sighting *sighting);
    QWidget *owner(const QString &which) const;

    MainWindow *m_window = nullptr;
};

void TestBoxesAboveWindow::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    openAppSettings();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    installNetworkStatus(std::make_unique<FixedNetworkStatus>(false));
    {
        // Without a printer the window asks for one while it is built.
        ModalDialogCloser closer;
        m_window = new MainWindow;
    }
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(x11::holdDisplayOpen());
}

void TestBoxesAboveWindow::cleanupTestCase()
{
    delete m_window;
}

void TestBoxesAboveWindow::watchFor(const QString &className, Sighting *sighting)
{
    auto *timer = new QTimer(this);
    timer->setInterval(20);
    auto sightings = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *box = visibleTopLevel(className);
        if (!box || ++*sightings < 2) {
            if (!box)
                *sightings = 0;
            return;
        }
        timer->stop();
        timer->deleteLater();
        sighting->seen = true;
        sighting->transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        const quint32 boxId = quint32(box->winId());
        for (const x11::TopLevelWindow &w : x11::windowsOfProcess(QCoreApplication::applicationPid()))
            if (w.id == boxId)
                sighting->windowManagerOwner = w.transientFor;
        box->close();
    });
    timer->start();
}

QWidget *TestBoxesAboveWindow::owner(const QString &which) const
{
    return which == "preferences" ? static_cast<QWidget *>(peek(m_window).referanceDialog()) : m_window;
}

void TestBoxesAboveWindow::open(const QString &how)
{
    MainWindow *w = m_window;
    if (how == "error box")
        w->openErrorDialog(MsgUnreadableFormat);
    else if (how == "middle error box")
        w->openMiddleErrorDialog(scanPictureNotSavedMessage());
    else if (how == "big error box")
        w->openBigErrorDialog(QStringLiteral("ERROR: something went wrong."));
    else if (how == "incompatible printer")
        peek(w).openVelascaDialog()->exec();
    else if (how == "camera settings")
        w->cameraPages().setCameraDialog()->exec();
    else if (how == "settings")
        peek(w).settingDialog()->show();
    else if (how == "preferences")
        w->on_actionPreference_triggered();
    else if (how == "scan tips")
        w->on_actionThings_to_Know_triggered();
    else if (how == "about")
        w->on_actionAbout_Velasca_Vexa_triggered();
    else if (how == "open a model file")
        w->on_actionImport_Mesh_triggered();
    else if (how == "ink warning")
        peek(w).warningDialogInk()->show();
    else if (how == "colour picker of the preferences") {
        peek(w).referanceDialog()->show();
        QTest::mouseClick(peek(w).referanceDialog()->findChild<QPushButton *>("btn_ColorPlate"), Qt::LeftButton);
        peek(w).referanceDialog()->hide();
    }
    else if (how == "calibration wizard")
        runCalibrationWizard(w);
    else if (how == "service check") {
        peek(w).flag_QCT() = true;
        w->CheckModelStatus();
        peek(w).flag_QCT() = false;
    } else if (how == "sign-in") {
        installNetworkStatus(std::make_unique<FixedNetworkStatus>(true));
        w->OpenLoginDialog();
        installNetworkStatus(std::make_unique<FixedNetworkStatus>(false));
    } else {
        QFAIL(qPrintable("no such box: " + how));
    }
}

void TestBoxesAboveWindow::boxIsTransientForTheWindow_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("owner");
    // The window's own boxes, made without a parent.
    QTest::newRow("error box") << "ErrorDialog" << "window";
    QTest::newRow("middle error box") << "MiddleErrorDialog" << "window";
    QTest::newRow("big error box") << "BigErrorDialog" << "window";
    QTest::newRow("incompatible printer") << "OpenVelascaDialog" << "window";
    QTest::newRow("camera settings") << "SetCameraDialog" << "window";
    QTest::newRow("settings") << "SettingDialog" << "window";
    QTest::newRow("preferences") << "ReferanceDialog_mac" << "window";
    QTest::newRow("scan tips") << "ScanTipDialog" << "window";
    // Made for one showing.
    QTest::newRow("about") << "AboutDialog" << "window";
    QTest::newRow("sign-in") << "LoginDialog" << "window";
    QTest::newRow("calibration wizard") << "CalibrationDialog" << "window";
    QTest::newRow("service check") << "QMessageBox" << "window";
    // Children: above the window or the dialog they belong to.
    QTest::newRow("ink warning") << "WarningDialog" << "window";
    QTest::newRow("open a model file") << "QFileDialog" << "window";
    QTest::newRow("colour picker of the preferences") << "QColorDialog" << "preferences";
}

void TestBoxesAboveWindow::boxIsTransientForTheWindow()
{
    QFETCH(QString, className);
    QFETCH(QString, owner);
    Sighting sighting;
    watchFor(className, &sighting);
    open(QString::fromLatin1(QTest::currentDataTag()));
    QTRY_VERIFY_WITH_TIMEOUT(sighting.seen, 5000);
    QWidget *expected = this->owner(owner);
    QVERIFY(sighting.transientParent);
    QCOMPARE(sighting.transientParent, expected->windowHandle());
    QCOMPARE(sighting.windowManagerOwner, quint32(expected->winId()));
    QTRY_VERIFY(!visibleTopLevel(className));
}

TEMP_HOME_TEST_MAIN(TestBoxesAboveWindow)
#include "tst_gui_boxesabovewindow.moc"
