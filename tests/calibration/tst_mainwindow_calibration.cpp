// The main window's members around the calibration wizard: the Calibration
// entry, the calibration-done panel and the service accuracy check.
#include "app/settings.h"
#include "calibration/servicecheck.h"
#include "mainwindow/mainwindow.h"
#include "support/windowparts.h"
#include "support/windowprobe.h"
#include "printer/linkmachine.h"
#include "printer/serialportcatalogue.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"
#include "view/viewwidget.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// Drives a real main window through its calibration entry, the panel that ends a calibration and
// the service check, and reads the outcome from its widgets, timers and link state. init() makes a
// fresh window for each test or data row and cleanup() deletes it, so flags set on one never reach
// the next. Settings, an empty port catalogue and one dialog closer are put in place before the
// first window and serve the whole run. The service check tests first write a profile into the
// data folder, then go by the dialogs the closer has noted.
class TestMainWindowCalibration : public QObject
{
    Q_OBJECT

    MainWindow *m_window = nullptr;
    ModalDialogCloser *m_closer = nullptr;

    // QFile::open creates no folders, so the path is made first; Truncate drops the line an
    // earlier row left. A QVERIFY that fails here returns from this helper alone, and the calling
    // test runs on.
    void writeProfile(const QByteArray &line)
    {
        const QString path = servicecheck::profilePath(appDataFolder());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(line);
    }

private slots:
    void initTestCase()
    {
        testenv::keepWorkerThreadMessagesOffTheTestLog();
        openAppSettings();
        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
        m_closer = new ModalDialogCloser(this);
    }
    void init()
    {
        m_window = new MainWindow;
        // The closer outlives the windows, so what it noted earlier is dropped; the tests count
        // its dialogs exactly.
        m_closer->clear();
    }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void calibrationEntryWaitsForAReadyPrinter()
    {
        MainWindow *w = m_window;
        w->show();
        // Puts each widget and timer into the opposite of the state checked below. Without that, a
        // check could pass although the entry had changed nothing.
        peek(w).ui()->widget_UserInfo->show();
        peek(w).ui()->widget_UserInfo->setEnabled(true);
        windowPart<QTimer>(w, "timerCheckStatus5s")->start();
        w->session().timerHint()->start();
        windowPart<QTimer>(w, "timerCheckStatus")->stop();

        w->on_actionCalibration_triggered();

        QCOMPARE(peek(w).linkMachine()->state(), LinkState::CalibrationAwaitReady);
        QCOMPARE(peek(w).linkMachine()->fields().failCount, 0);
        QVERIFY(!windowPart<QTimer>(w, "timerCheckStatus5s")->isActive());
        QVERIFY(!w->session().timerHint()->isActive());
        QVERIFY(windowPart<QTimer>(w, "timerCheckStatus")->isActive());
        QVERIFY(peek(w).ui()->widget_UserInfo->isHidden());
        QVERIFY(!peek(w).ui()->widget_UserInfo->isEnabled());
    }

    void calibrationDonePanelShowsUntilItsOK()
    {
        MainWindow *w = m_window;
        // isVisible() is true only if the ancestors are shown too, so the checks in the loop need
        // the window itself on screen.
        w->show();
        QVERIFY(peek(w).ui()->groupBox_CalibDone->isHidden());
        w->CalibDone();
        for (QWidget *widget : {static_cast<QWidget *>(peek(w).ui()->groupBox_CalibDone), static_cast<QWidget *>(peek(w).ui()->label_BackToMain),
                                static_cast<QWidget *>(peek(w).ui()->label_CalibBackground), static_cast<QWidget *>(peek(w).ui()->label_CalibTitle),
                                static_cast<QWidget *>(peek(w).ui()->pushButton_BackToMain)}) {
            QVERIFY2(widget->isVisible() && widget->isEnabled(), qPrintable(widget->objectName()));
        }
        // Leftover hints, put in by hand, so that the empty labels after the click show a real
        // clearing.
        peek(w).ui()->label_hint->setText(QStringLiteral("Place the object you want to scan on the turntable."));
        peek(w).ui()->label_hint_cloud->setText(QStringLiteral("Generating cloud points. Please wait."));
        w->on_pushButton_BackToMain_clicked();
        QVERIFY(peek(w).ui()->groupBox_CalibDone->isHidden());
        // A new session: nothing of the last one's hints stays, and without
        // a printer none begin.
        QCOMPARE(peek(w).ui()->label_hint->text(), QString());
        QCOMPARE(peek(w).ui()->label_hint_cloud->text(), QString());
    }

    void serviceCheckIsOffUnlessInServiceMode()
    {
        // With a profile in place, a missing file cannot be the reason that no dialog comes up.
        writeProfile("a b 90\n");
        QVERIFY(!peek(m_window).flag_QCT());
        QVERIFY(m_window->CheckModelStatus());
        m_window->on_btn_ForQCT_clicked();
        QVERIFY(m_closer->closed().isEmpty());
        QVERIFY(peek(m_window).ui()->btn_ForQCT->isHidden());
    }

    void serviceCheckShowsItsVerdict_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<float>("height");
        QTest::addColumn<bool>("pass");
        // 70 is 2 off the profile's 72, about 2.8 percent; 60 is 12 off, about 16.7 percent.
        QTest::newRow("within five percent") << QByteArray("a b 72\n") << 70.0f << true;
        QTest::newRow("height too far off") << QByteArray("a b 72\n") << 60.0f << false;
    }
    void serviceCheckShowsItsVerdict()
    {
        QFETCH(QByteArray, profile);
        QFETCH(float, height);
        QFETCH(bool, pass);
        writeProfile(profile);
        peek(m_window).flag_QCT() = true;
        peek(m_window).ui()->widget_View->sizeMainObject = QVector3D(10, 20, height);
        // The verdict comes in a modal box, which would hold this call until somebody closes it.
        // The closer does so and keeps its class and texts for the checks below.
        QCOMPARE(m_window->CheckModelStatus(), pass);
        QCOMPARE(m_closer->closed().size(), 1);
        QCOMPARE(m_closer->closed().first().className, QString("QMessageBox"));
        QVERIFY(m_closer->closed().first().texts.join('\n').contains("Radius = 72"));
    }
};

TEMP_HOME_TEST_MAIN(TestMainWindowCalibration)
#include "tst_mainwindow_calibration.moc"
