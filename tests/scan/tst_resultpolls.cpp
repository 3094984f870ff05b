// The main window while the reconstruction runs: the progress bar, the three
// result polls handing each whole file to the view (late, never, half
// written), the stage reports and error paths of the driver against the
// recording reconstruction (a cause of the program's own shown beneath the
// message), cancel in each call, and the hint rotation.
#include "app/messages.h"
#include "app/settings.h"
#include "app/timers.h"
#include "mainwindow/mainwindow.h"
#include "dialogs/bigerrordialog.h"
#include "scan/scanprogress.h"
#include "support/sessionprobe.h"
#include "support/windowprobe.h"
#include "printer/serialportcatalogue.h"
#include "scan/buildcloud.h"
#include "scan/scansession.h"
#include "support/modaldialogcloser.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "ui_mainwindow.h"
#include "view/viewwidget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QByteArray CloudHeader = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                               "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
const QByteArray CloudBody = "0 0 0\n10 0 0\n0 10 0\n3 0 1 2\n";

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Runs the event loop until every hand-over pause (a second) that started
// before this call has ended: a longer pause started now ends after them all,
// however late the process gets to its timers.
bool pendingHandOversEnded(const QObject *context)
{
    bool ended = false;
    afterPause(1500, context, [&ended] { ended = true; });
    return QTest::qWaitFor([&ended] { return ended; }, 60000);
}

QStringList loadedPaths(const QSignalSpy &spy)
{
    QStringList paths;
    for (const QList<QVariant> &args : spy)
        paths << args.at(0).value<QFileInfo>().absoluteFilePath();
    return paths;
}

}

class TestResultPolls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void progressBarFollowsTheStage();
    void whiteCloudLoadsOneSecondAfterItIsFound();
    void pollsTakeOnlyWholeFiles_data();
    void pollsTakeOnlyWholeFiles();
    void meshShowsTheModelPage();
    void resultNeverWrittenAfterSuccess();
    void laterResultIsNeverCovered_data();
    void laterResultIsNeverCovered();
    void reconstructionShowsEachResultInTurn();
    void failureInEachCall_data();
    void failureInEachCall();
    void ownCauseShowsBeneathTheMessage_data();
    void ownCauseShowsBeneathTheMessage();
    void cancelDuringEachCall_data();
    void cancelDuringEachCall();
    void colouredCloudTurnsTheHintsToMeshing();

private:
    void useRecording(const QByteArray &script);
    void quickTimers();

    MainWindow *m_window = nullptr;
    ModalDialogCloser *m_closer = nullptr;
    QTemporaryDir *m_recording = nullptr;
};

void TestResultPolls::initTestCase()
{
    testenv::keepWorkerThreadMessagesOffTheTestLog();
    openAppSettings();
    installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(QList<SerialPortEntry>{}));
    m_closer = new ModalDialogCloser(this);
}

void TestResultPolls::init()
{
    m_window = new MainWindow;
    m_closer->clear();
    m_recording = new QTemporaryDir;
    QDir(m_window->session().tempDirPath()).removeRecursively();
    QDir().mkpath(m_window->session().tempDirPath());
}

void TestResultPolls::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_recording;
    m_recording = nullptr;
    qunsetenv("VELASCA_RECONSTRUCTION");
}

void TestResultPolls::useRecording(const QByteArray &script)
{
    QVERIFY(writeFile(m_recording->filePath("script.ini"), script));
    // The recording hands one view per picture on to the second call.
    QVERIFY(writeFile(m_window->session().tempDirPath() + "/0_0000.jpg", "picture"));
    QVERIFY(writeFile(m_window->session().tempDirPath() + "/1_0000.jpg", "picture"));
    qputenv("VELASCA_RECONSTRUCTION", "recording:" + m_recording->path().toUtf8());
}

void TestResultPolls::quickTimers()
{
    // The same order of events as at 3, 6 and 5 seconds, in a test's time.
    m_window->session().timerWhiteCloud()->setInterval(60);
    m_window->session().timerColorCloud()->setInterval(120);
    m_window->session().timerColorModel()->setInterval(100);
    m_window->session().timerProgress()->setInterval(50);
}

void TestResultPolls::progressBarFollowsTheStage()
{
    auto *w = m_window;
    // The driver has not run: its counter is 0.
    QCOMPARE(peek(w).buildCloud()->progress(), 0);
    peek(w).ui()->label_GreyLeft->show();
    w->algoStage(1);
    w->onTimerProgress();
    QCOMPARE(peek(w).ui()->label_Percentage->text(), QString("Generating cloud points...0%"));
    QCOMPARE(peek(w).ui()->label_GreyMiddle->geometry(), QRect(4, 0, 500, 35));
    QVERIFY(peek(w).ui()->label_GreyLeft->isHidden());
    QVERIFY(!w->session().flag_ProgressFirst());

    // The second call starts at 40; its updates leave the left end alone.
    peek(w).ui()->label_GreyLeft->show();
    peek(w->session()).flag_ProgressFirst() = true;
    w->algoStage(3);
    w->onTimerProgress();
    QCOMPARE(peek(w).ui()->label_Percentage->text(), QString("Meshing...40%"));
    QCOMPARE(w->session().progressPercent(), 40);
    QCOMPARE(peek(w).ui()->label_GreyMiddle->geometry(), QRect(204, 0, 300, 35));
    QVERIFY(!peek(w).ui()->label_GreyLeft->isHidden());
    QVERIFY(w->session().flag_ProgressFirst());
}

void TestResultPolls::whiteCloudLoadsOneSecondAfterItIsFound()
{
    auto *w = m_window;
    QSignalSpy loads(w, &MainWindow::signalLoadMesh_View);
    w->whiteCloudStart();
    QVERIFY(w->session().timerWhiteCloud()->isActive());
    QCOMPARE(w->session().timerWhiteCloud()->interval(), 3000);

    w->checkWhiteCloud();  // nothing there yet
    QCOMPARE(loads.count(), 0);
    QVERIFY(w->session().timerWhiteCloud()->isActive());

    QVERIFY(writeFile(w->session().finalCloudPath(), CloudHeader + CloudBody));
    QElapsedTimer clock;
    qint64 loadedAt = -1;
    bool queuedRan = false;
    bool queuedRanBeforeLoad = false;
    connect(w, &MainWindow::signalLoadMesh_View, this, [&] {
        loadedAt = clock.elapsed();
        queuedRanBeforeLoad = queuedRan;
    });
    // Queued before the poll: a nested event loop inside it would run this.
    QTimer::singleShot(0, [&queuedRan] { queuedRan = true; });
    clock.start();
    w->checkWhiteCloud();
    // Found: the poll stops at once, the file goes to the view a second later
    // and the window is not held meanwhile.
    QVERIFY(!queuedRan);
    QCOMPARE(loads.count(), 0);
    QVERIFY(!w->session().timerWhiteCloud()->isActive());
    QCOMPARE(w->session().flag_loadStage(), 1);
    QVERIFY(!w->session().flag_checkWhiteCloud());
    QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 30000);
    QVERIFY2(loadedAt >= 1000, qPrintable(QString::number(loadedAt)));
    QVERIFY(queuedRanBeforeLoad);
    QCOMPARE(loadedPaths(loads), QStringList{QFileInfo(w->session().finalCloudPath()).absoluteFilePath()});
    QCOMPARE(peek(w).flag_importFileType(), 2);
    QTRY_VERIFY(peek(w).ui()->widget_View->mesh() && peek(w).ui()->widget_View->mesh()->fileVertices.size() == 3);

    // Started again without a reset, the poll skips its first tick.
    w->checkWhiteCloud();
    QVERIFY(w->session().flag_checkWhiteCloud());
    QCOMPARE(loads.count(), 1);
}

void TestResultPolls::pollsTakeOnlyWholeFiles_data()
{
    QTest::addColumn<int>("poll");  // 0 white cloud, 1 coloured cloud, 2 mesh
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("takenAtFirst");
    QTest::newRow("white cloud absent, then whole") << 0 << QByteArray() << false;
    QTest::newRow("white cloud header only") << 0 << CloudHeader << false;
    QTest::newRow("coloured cloud half-way") << 1 << (CloudHeader + CloudBody.left(9)) << false;
    QTest::newRow("coloured cloud whole at once") << 1 << (CloudHeader + CloudBody) << true;
    QTest::newRow("mesh cut in its last line") << 2 << (CloudHeader + CloudBody.chopped(1)) << false;
    QTest::newRow("mesh name taken by a folder") << 2 << QByteArray("folder") << false;
}

void TestResultPolls::pollsTakeOnlyWholeFiles()
{
    QFETCH(int, poll);
    QFETCH(QByteArray, first);
    QFETCH(bool, takenAtFirst);
    auto *w = m_window;
    const QString paths[3] = {w->session().finalCloudPath(), w->session().finalColorizedPath(), w->session().modelColorPath()};
    QTimer *timers[3] = {w->session().timerWhiteCloud(), w->session().timerColorCloud(), w->session().timerColorModel()};
    auto tick = [w, poll] {
        if (poll == 0)
            w->checkWhiteCloud();
        else if (poll == 1)
            w->checkColorCloud();
        else
            w->checkColorModel();
    };
    const QString path = paths[poll];
    QSignalSpy loads(w, &MainWindow::signalLoadMesh_View);
    timers[poll]->start();
    if (first == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (!first.isEmpty())
        QVERIFY(writeFile(path, first));
    tick();
    QCOMPARE(timers[poll]->isActive(), !takenAtFirst);
    if (takenAtFirst) {
        QTRY_COMPARE(loads.count(), 1);
        return;
    }
    QCOMPARE(loads.count(), 0);
    // Still nothing whole at the next tick; then the file is finished.
    tick();
    QCOMPARE(loads.count(), 0);
    if (first == "folder")
        QVERIFY(QDir(path).removeRecursively());
    QVERIFY(writeFile(path, CloudHeader + CloudBody));
    tick();
    QVERIFY(!timers[poll]->isActive());
    QTRY_COMPARE(loadedPaths(loads), QStringList{QFileInfo(path).absoluteFilePath()});
}

void TestResultPolls::meshShowsTheModelPage()
{
    auto *w = m_window;
    peek(w).ui()->stackedWidget->setCurrentIndex(1);
    // A scan started just before midnight and ended after it.
    w->session().markScanStart(QTime::currentTime().addSecs(-90));
    w->session().timerHint()->start();
    w->session().timerProgress()->start();
    w->session().timerColorModel()->start();
    QVERIFY(writeFile(w->session().modelColorPath(), CloudHeader + CloudBody));
    w->checkColorModel();
    QTRY_COMPARE(peek(w).ui()->stackedWidget->currentIndex(), 2);
    QVERIFY(!w->session().timerHint()->isActive());
    QVERIFY(!w->session().timerProgress()->isActive());
    QVERIFY(!w->session().timerColorModel()->isActive());
    QVERIFY(peek(w).ui()->label_GreyMiddle->isHidden());
    QVERIFY(peek(w).ui()->label_GreyRight->isHidden());
    QCOMPARE(w->session().flag_loadStage(), 3);
    QCOMPARE(peek(w).modelFileInfo().absoluteFilePath(), QFileInfo(w->session().modelColorPath()).absoluteFilePath());
    QVERIFY(w->session().elapsedScanMs() >= 90000 && w->session().elapsedScanMs() < 100000);
    QCOMPARE(w->session().elapsedScanmins(), 1);
    QVERIFY(peek(w).ui()->groupBox_Mode_menu->isHidden());
    QCOMPARE(peek(w).ui()->label_ModelLoading->styleSheet(),
             QString("QLabel , QLabel::item { background-color: rgb(140,140,140);}"));
    // Loaded: the model page's controls come back, export among them.
    QTRY_VERIFY(peek(w).ui()->actionExport_Mesh->isEnabled());
    QVERIFY(peek(w).ui()->pushButton_ToolBar_Save->isEnabled());
}

void TestResultPolls::resultNeverWrittenAfterSuccess()
{
    auto *w = m_window;
    // The first call said it wrote its clouds; they never come. The polls
    // give up without a message: the mesh still comes.
    w->endBuildCloud(2);
    QVERIFY(w->session().timerColorCloud()->isActive());
    for (int i = 0; i < 3; ++i)
        w->checkColorCloud();
    QVERIFY(!w->session().timerColorCloud()->isActive());
    QVERIFY(m_closer->closed().isEmpty());

    // The second call said it wrote the mesh, which never comes: told as the
    // second call's failure.
    w->session().timerProgress()->start();
    w->endBuild3D(4);
    QVERIFY(w->session().timerColorModel()->isActive());
    w->checkColorModel();
    w->checkColorModel();
    QVERIFY(w->session().timerColorModel()->isActive());
    QVERIFY(m_closer->closed().isEmpty());
    w->checkColorModel();
    QVERIFY(!w->session().timerColorModel()->isActive());
    QVERIFY(!w->session().timerProgress()->isActive());
    QTRY_VERIFY(!m_closer->closed().isEmpty());
    QCOMPARE(m_closer->closed().last().className, QString("BigErrorDialog"));
}

void TestResultPolls::laterResultIsNeverCovered_data()
{
    // Two polls: the first finds its file and waits its second; the second
    // ticks `after` ms later (during that second, or once it is over).
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("shown");
    QTest::newRow("coloured cloud during the white cloud's wait") << 1 << 2 << 300 << 2;
    QTest::newRow("coloured cloud during the mesh's wait") << 3 << 2 << 300 << 3;
    QTest::newRow("white cloud after the mesh was taken") << 3 << 1 << 1500 << 3;
    QTest::newRow("white cloud after the coloured cloud") << 2 << 1 << 1500 << 2;
    QTest::newRow("mesh after the coloured cloud") << 2 << 3 << 1500 << 3;
}

void TestResultPolls::laterResultIsNeverCovered()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, after);
    QFETCH(int, shown);
    auto *w = m_window;
    const QString paths[] = {QString(), w->session().finalCloudPath(), w->session().finalColorizedPath(), w->session().modelColorPath()};
    void (MainWindow::*const polls[])() = {nullptr, &MainWindow::checkWhiteCloud, &MainWindow::checkColorCloud,
                                           &MainWindow::checkColorModel};
    QTimer *const timers[] = {nullptr, w->session().timerWhiteCloud(), w->session().timerColorCloud(), w->session().timerColorModel()};
    w->session().setAlgoStage(4);
    QVERIFY(writeFile(paths[first], CloudHeader + CloudBody));
    QVERIFY(writeFile(paths[second], CloudHeader + CloudBody));
    timers[second]->start();
    QSignalSpy loads(w, &MainWindow::signalLoadMesh_View);
    QTimer::singleShot(after, w, [w, poll = polls[second]] { (w->*poll)(); });
    (w->*polls[first])();
    QTRY_VERIFY_WITH_TIMEOUT(!timers[second]->isActive(), 30000);
    QVERIFY(pendingHandOversEnded(w));
    const QString shownPath = QFileInfo(paths[shown]).absoluteFilePath();
    QCOMPARE(loadedPaths(loads).last(), shownPath);
    QCOMPARE(loadedPaths(loads).count(shownPath), 1);
    QCOMPARE(w->session().flag_loadStage(), shown);
    // The earlier result is shown, if at all, only before the later one.
    const int earlier = qMin(first, second);
    QVERIFY(loadedPaths(loads).indexOf(QFileInfo(paths[earlier]).absoluteFilePath()) <= 0);
}

void TestResultPolls::reconstructionShowsEachResultInTurn()
{
    // Each result comes more than a second after the one before it.
    useRecording("durationMs=3000\n");
    auto *w = m_window;
    quickTimers();
    QSignalSpy loads(w, &MainWindow::signalLoadMesh_View);
    peek(w).ui()->stackedWidget->setCurrentIndex(1);
    w->session().markScanStart(QTime::currentTime());
    w->session().timerProgress()->start();
    peek(w).buildCloud()->start();
    w->whiteCloudStart();
    QTRY_VERIFY_WITH_TIMEOUT(peek(w).ui()->stackedWidget->currentIndex() == 2, 20000);
    const QString dir = QFileInfo(w->session().finalCloudPath()).absolutePath() + "/";
    QCOMPARE(loadedPaths(loads),
             (QStringList{dir + "finalCloud.ply", dir + "finalColorized.ply", dir + "model_color.ply"}));
    QCOMPARE(w->session().flag_algostage(), 4);
    QCOMPARE(w->session().progressPercent(), 100);
    QCOMPARE(peek(w).ui()->label_Percentage->text(), QString("Meshing...100%"));
    QTRY_VERIFY(peek(w).ui()->actionExport_Mesh->isEnabled());
    QVERIFY(m_closer->closed().isEmpty());
}

void TestResultPolls::failureInEachCall_data()
{
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<QString>("message");
    // Results shown before the failure: a failing first call writes none.
    QTest::addColumn<int>("loadsBefore");
    QTest::newRow("first call fails") << QByteArray("HLV_MVG_ALL") << MsgQualityNotOptimal << 0;
    QTest::newRow("second call fails") << QByteArray("MVSfunction") << MsgQualityNotOptimalIndented << 2;
}

void TestResultPolls::failureInEachCall()
{
    QFETCH(QByteArray, call);
    QFETCH(QString, message);
    QFETCH(int, loadsBefore);
    useRecording("durationMs=3000\nfail=" + call + "\n");
    auto *w = m_window;
    quickTimers();
    QSignalSpy loads(w, &MainWindow::signalLoadMesh_View);
    w->session().timerProgress()->start();
    peek(w).buildCloud()->start();
    w->whiteCloudStart();
    QTRY_VERIFY_WITH_TIMEOUT(!m_closer->closed().isEmpty(), 20000);
    QCOMPARE(m_closer->closed().first().className, QString("BigErrorDialog"));
    QVERIFY(m_closer->closed().first().texts.join('\n').contains(message.left(40)));
    QCOMPARE(w->session().flag_algostage(), 5);
    // The later results are never looked for; the bar stays in its call's share.
    QVERIFY(!w->session().timerColorModel()->isActive());
    if (call == "HLV_MVG_ALL") {
        QVERIFY(!w->session().timerColorCloud()->isActive());
        QVERIFY(w->session().progressPercent() <= 40);
    }
    QVERIFY(pendingHandOversEnded(w));
    QCOMPARE(loads.count(), loadsBefore);
}

// The series the reconstruction is handed is spoiled by the program's own
// files: the box keeps its message, with the cause on a line beneath it,
// wrapped within the box (the big box, whose OK leads back to a new session).
void TestResultPolls::ownCauseShowsBeneathTheMessage_data()
{
    QTest::addColumn<QByteArray>("angles");
    QTest::addColumn<QString>("cause");
    QTest::newRow("the angle file refused")
        << QByteArray("# picture, degrees turned since the turn's start\n1_0000.jpg 0,126\n0_0000.jpg 6,25\n")
        << "the pictures' angle file is refused: line 2: not a picture's name and angle";
    QTest::newRow("a picture missing") << QByteArray("1_0000.jpg 0.000\n0_0000.jpg 6.000\n1_0001.jpg 12.000\n")
                                       << "cannot read %1/1_0001.jpg: no such file";
}

void TestResultPolls::ownCauseShowsBeneathTheMessage()
{
    QFETCH(QByteArray, angles);
    QFETCH(QString, cause);
    if (cause.contains("%1"))
        cause = cause.arg(m_window->session().tempDirPath());
    useRecording("durationMs=200\n");
    auto *w = m_window;
    QVERIFY(writeFile(w->session().tempDirPath() + "/pictureangles.txt", angles));
    quickTimers();
    w->session().timerProgress()->start();
    peek(w).buildCloud()->start();
    w->whiteCloudStart();
    QTRY_VERIFY_WITH_TIMEOUT(!m_closer->closed().isEmpty(), 20000);
    QCOMPARE(m_closer->closed().first().className, QString("BigErrorDialog"));
    const QString shown = MsgQualityNotOptimal + '\n' + cause;
    QVERIFY2(m_closer->closed().first().texts.contains(shown), qPrintable(m_closer->closed().first().texts.join('\n')));
    QCOMPARE(w->session().flag_algostage(), 5);
    QVERIFY(!w->session().timerColorCloud()->isActive());

    // The whole text within the box, plain.
    auto *content = peek(w).bigErrorDialog()->findChild<QLabel *>("label_BigErrorContent");
    QVERIFY(content);
    // Read without the zero-width breaks a long path gets to fit its line.
    QCOMPARE(content->text().remove(QChar(0x200B)), shown);
    QCOMPARE(content->textFormat(), Qt::PlainText);
    QVERIFY(content->wordWrap());
    QVERIFY2(content->heightForWidth(content->width()) <= content->height(),
             qPrintable(QStringLiteral("%1 pixels of text in %2").arg(content->heightForWidth(content->width()))
                            .arg(content->height())));
    auto *ok = peek(w).bigErrorDialog()->findChild<QWidget *>("pushButton_BigOK");
    QVERIFY(ok);
    QVERIFY(content->geometry().bottom() < ok->geometry().top());
    QVERIFY(ok->geometry().bottom() < peek(w).bigErrorDialog()->height());
}

void TestResultPolls::cancelDuringEachCall_data()
{
    QTest::addColumn<int>("stage");
    QTest::newRow("first call") << 1;
    QTest::newRow("second call") << 3;
}

void TestResultPolls::cancelDuringEachCall()
{
    QFETCH(int, stage);
    useRecording("durationMs=4000\n");
    auto *w = m_window;
    quickTimers();
    QSignalSpy resets(w, &MainWindow::signalResetBuildCloud);
    w->session().timerProgress()->start();
    peek(w).buildCloud()->start();
    w->whiteCloudStart();
    QTRY_COMPARE_WITH_TIMEOUT(w->session().flag_algostage(), stage, 15000);
    w->on_pushButton_CancelProgress_clicked();
    QVERIFY(!w->session().timerWhiteCloud()->isActive());
    QVERIFY(!w->session().timerColorCloud()->isActive());
    QVERIFY(!w->session().timerProgress()->isActive());
    // The stopped call's failure ends the session without a message.
    QTRY_COMPARE_WITH_TIMEOUT(resets.count(), 1, 5000);
    QVERIFY(peek(w).buildCloud()->wait(5000));
    // Only the new session speaks: it finds no printer in this test.
    QStringList shown;
    for (const auto &closed : m_closer->closed())
        shown << closed.className + ": " + closed.texts.join(' ');
    QVERIFY2(shown.filter("BigErrorDialog").isEmpty(), qPrintable(shown.join('\n')));
    QVERIFY2(shown.filter(MsgQualityNotOptimal.left(30)).isEmpty(), qPrintable(shown.join('\n')));
    QVERIFY(!w->session().timerColorModel()->isActive());
}

void TestResultPolls::colouredCloudTurnsTheHintsToMeshing()
{
    auto *w = m_window;
    w->session().setHint(scanhints::Reconstructing, 4);
    w->showHint();
    QCOMPARE(peek(w).ui()->label_hint_cloud->text(), QString("Generating cloud points. Please wait."));
    w->showHint();
    QCOMPARE(peek(w).ui()->label_hint_cloud->text(), QString("Do not unplug the USB cable."));
    const QString cameraHint = peek(w).ui()->label_hint->text();
    QVERIFY(writeFile(w->session().finalColorizedPath(), CloudHeader + CloudBody));
    w->session().timerWhiteCloud()->start();
    w->checkColorCloud();
    // A white cloud found later would cover the coloured one.
    QVERIFY(!w->session().timerWhiteCloud()->isActive());
    w->showHint();
    QCOMPARE(peek(w).ui()->label_hint_cloud->text(), QString("Model is meshing. Please wait."));
    w->showHint();
    QCOMPARE(peek(w).ui()->label_hint_cloud->text(), QString("Hold the right mouse button to rotate the object."));
    QCOMPARE(peek(w).ui()->label_hint->text(), cameraHint);
}

TEMP_HOME_TEST_MAIN(TestResultPolls)
#include "tst_resultpolls.moc"
