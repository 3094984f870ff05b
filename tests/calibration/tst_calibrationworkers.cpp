// The calibration wizard's two workers on their own threads: the serial
// worker against the printer simulator, the camera worker against picture
// cameras.
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "app/constants.h"
#include "app/deployment.h"
#include "calibration/cvcapturethread.h"
#include "calibration/serialportthread.h"
#include "capture/camerabackend.h"
#include "printer/printerpace.h"
#include "printer/serialportcatalogue.h"
#include "support/printersimulator.h"
#include "support/temphome.h"
#include "support/testenv.h"

namespace {

// A worker moved into a thread of its own and wired the way the wizard
// wires it: it ends by finished(), which quits the thread; both delete
// themselves.
template <class Worker>
struct Running {
    // Both pointers turn null when their objects are deleted, which is how the tests see that a
    // worker has ended.
    QPointer<QThread> thread;
    QPointer<Worker> worker;

    // Takes a worker without a parent, since moveToThread refuses an object that has one. The
    // wiring is complete before start(), so even a worker that finishes at once ends its thread.
    explicit Running(Worker *w)
    {
        thread = new QThread;
        worker = w;
        w->moveToThread(thread);
        // The thread object itself stays in the test's thread, so its deletion happens only while
        // the test's event loop runs.
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        QObject::connect(thread, &QThread::started, w, &Worker::process);
        QObject::connect(w, &Worker::finished, thread, &QThread::quit);
        // The worker is deleted in its own thread; deletions still pending when that thread
        // finishes are carried out before it ends.
        QObject::connect(w, &Worker::finished, w, &QObject::deleteLater);
    }
    ~Running()
    {
        // A worker that has already ended by itself is null here and gets no call. Otherwise close
        // is queued, so it runs in the worker's thread.
        if (worker)
            QMetaObject::invokeMethod(worker, "close", Qt::QueuedConnection);
        // Waits while handling events, which the thread's deleteLater needs. The thread must have
        // been started: one that never ran does not emit finished(), and the wait would run out.
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 5000);
    }
    void start() { thread->start(); }
    // Calls a slot by name through the worker's event queue. Calls run in the order they were
    // made, in the worker's thread, and the name must belong to a slot or invokable method.
    void call(const char *slot, QGenericArgument argument = QGenericArgument())
    {
        QMetaObject::invokeMethod(worker, slot, Qt::QueuedConnection, argument);
    }
};

void addPictureCamera(const QString &root, const QString &folder, const QString &productId, const QImage &picture,
                      bool opens = true)
{
    QDir(root).mkpath(folder);
    {
        // QSettings writes its file at the latest when it is destroyed, so the inner block makes
        // sure that device.ini is complete before the helper goes on.
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("name", folder);
        ini.setValue("vendorId", CameraVidDec);
        ini.setValue("productId", productId);
        ini.setValue("uniqueId", "id-" + folder);
        ini.setValue("opens", opens);
    }
    QVERIFY(picture.save(root + "/" + folder + "/0001.png"));
}

// A landscape picture in one colour with a white block in its top-left corner.
QImage marked(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    // The block covers an eighth of each side: 8 by 6 pixels of a 64 by 48 picture, 324 by 243 of
    // a 2592 by 1944 one. Its corner shows which way a picture was turned.
    for (int y = 0; y < height / 8; ++y)
        for (int x = 0; x < width / 8; ++x)
            picture.setPixelColor(x, y, Qt::white);
    return picture;
}

// JPEG changes colours slightly, so each channel may differ by up to 23. Alpha is not compared.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

}

class TestCalibrationWorkers : public QObject
{
    Q_OBJECT

    int tick() const { return printerpace::scaled(SerialPortThread::PollIntervalMs); }

private slots:
    void initTestCase()
    {
        QVERIFY(testenv::loadBuildDeployment());
        testenv::keepWorkerThreadMessagesOffTheTestLog();
    }

    // Runs after each test slot, failed ones included. By then the slot's locals are gone, so its
    // Running has already asked the worker to end.
    void cleanup()
    {
        installSerialPortCatalogue(nullptr);
        installCameraBackend(nullptr);
    }

    void pollsTheStatusAndWritesAnInjectedCommandInItsPlace()
    {
        PrinterSimulator printer;
        // Installed before the worker starts, and listing the simulator alone, so the worker
        // cannot pick a real port of the machine.
        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(
            QList<SerialPortEntry>{printer.portEntry(PrinterVidLower, PrinterPidColor)}));
        // Declared after the printer and therefore destroyed first: the worker is closed while the
        // simulator still exists.
        Running<SerialPortThread> run(new SerialPortThread);
        run.start();
        // Time limits are counted in ticks so that they follow the scaled poll interval; 20 ticks
        // is an upper bound, not a fixed wait.
        QVERIFY(printer.waitForCommands(3, 20 * tick()));
        // The first query carries a line feed, the later ones none.
        QVERIFY2(printer.receivedBytes().startsWith("HLVv3/query=j\nHLVv3/query=jHLVv3/query=j"),
                 printer.receivedBytes().left(60).constData());

        // Three commands within one tick: only the last is written, once, in
        // place of one query; then the queries go on.
        printer.clearReceived();
        run.call("ChangeCommand", Q_ARG(QString, "HLVv3/config=scancalibprepare"));
        run.call("ChangeCommand", Q_ARG(QString, "HLVv3/config=scancalibcancel"));
        run.call("ChangeCommand", Q_ARG(QString, "HLVv3/config=scancalibresult:ok"));
        QVERIFY(printer.waitForCommand("HLVv3/config=scancalibresult:ok", 20 * tick()));
        // The count is taken at this moment, so this waits for two commands beyond those already
        // received and shows that polling resumed.
        QVERIFY(printer.waitForCommands(printer.received().size() + 2, 20 * tick()));
        const QStringList texts = printer.receivedTexts();
        QCOMPARE(texts.count("HLVv3/config=scancalibresult:ok"), 1);
        QVERIFY(!texts.contains("HLVv3/config=scancalibprepare"));
        QVERIFY(!texts.contains("HLVv3/config=scancalibcancel"));
        QCOMPARE(texts.last(), CmdQueryStatus);
        // One command per tick.
        const QList<PrinterSimulator::Command> &got = printer.received();
        // Two commands written in one tick would lie almost 0 ms apart. Half a tick is asked for,
        // not a whole one, to leave room for timer jitter.
        for (int i = 1; i < got.size(); ++i)
            QVERIFY2(got[i].atMs - got[i - 1].atMs > tick() / 2.0, qPrintable(QString::number(got[i].atMs - got[i - 1].atMs)));
    }

    void aCommandInjectedAtTheStartIsTheFirstWritten()
    {
        PrinterSimulator printer;
        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(
            QList<SerialPortEntry>{printer.portEntry(PrinterVidLower, PrinterPidColor)}));
        Running<SerialPortThread> run(new SerialPortThread);
        run.start();
        // The call waits in the worker's queue until process() lets events run. A query written
        // straight away in process() would come before it and fail the test.
        run.call("ChangeCommand", Q_ARG(QString, "HLVv3/config=scancalibprepare"));
        QVERIFY(printer.waitForCommands(2, 20 * tick()));
        QCOMPARE(printer.receivedTexts().first(), QString("HLVv3/config=scancalibprepare"));
    }

    void handsEveryChunkOnUpToItsFirstZeroByte()
    {
        PrinterSimulator printer;
        // Status queries get no reply here, so the raw bytes sent below are the only chunk the
        // worker can see.
        printer.onCommand(CmdQueryStatus, [](PrinterSimulator &, const QString &) { return QList<PrinterSimulator::Reply>{}; });
        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(
            QList<SerialPortEntry>{printer.portEntry(PrinterVidLower, PrinterPidColor)}));
        Running<SerialPortThread> run(new SerialPortThread);
        QSignalSpy chunks(run.worker.data(), &SerialPortThread::Send_Respond);
        run.start();
        QVERIFY(printer.waitForCommands(1, 20 * tick()));
        // The length is given because the constructor would otherwise stop at the first zero byte.
        // 18 is 8 bytes, the zero, 8 more bytes and the literal's own closing zero. Only the first
        // 8 may be handed on.
        printer.send(PrinterSimulator::Reply::raw(QByteArray("j:9804\r\n\0j:9800\r\n", 18)));
        QTRY_COMPARE_WITH_TIMEOUT(chunks.size(), 1, 5000);
        QCOMPARE(chunks.at(0).at(0).toString(), QString("j:9804\r\n"));
    }

    void endsForGoodWhenThePortFails()
    {
        PrinterSimulator printer;
        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(
            QList<SerialPortEntry>{printer.portEntry(PrinterVidLower, PrinterPidColor)}));
        Running<SerialPortThread> run(new SerialPortThread);
        QSignalSpy lost(run.worker.data(), &SerialPortThread::lost);
        run.start();
        QVERIFY(printer.waitForCommands(2, 20 * tick()));
        // While the port works nothing may be reported as lost, so the single signal counted later
        // comes from vanish().
        QCOMPARE(lost.count(), 0);
        printer.vanish();
        // Nobody calls close here: the thread can vanish only if the worker emitted finished() by
        // itself.
        QTRY_VERIFY_WITH_TIMEOUT(run.thread.isNull(), 5000);
        QVERIFY(run.worker.isNull());
        // Told once, however often the lost port repeated its error.
        QCOMPARE(lost.count(), 1);
    }

    void endsAtOnceWithoutAPrinterPort()
    {
        PrinterSimulator other;
        // The only port listed has a product id other than the one the earlier tests use, so the
        // worker finds nothing to open.
        installSerialPortCatalogue(std::make_unique<ListedSerialPortCatalogue>(
            QList<SerialPortEntry>{other.portEntry(PrinterVidLower, PrinterPidOther1)}));
        Running<SerialPortThread> run(new SerialPortThread);
        QSignalSpy lost(run.worker.data(), &SerialPortThread::lost);
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.thread.isNull(), 5000);
        QCOMPARE(lost.count(), 1);
        // Leaves time for three more polls, so that a query written late would still be noticed.
        QTest::qWait(3 * tick());
        QVERIFY(other.received().isEmpty());
    }

    void writesEachCameraPictureUnderItsShotNumber()
    {
        QTemporaryDir cameras, pictures;
        // The bottom camera at full size, the top one small: each picture is
        // converted at its own frame's size.
        addPictureCamera(cameras.path(), "bottom", BottomCameraPidDec, marked(2592, 1944, QColor(20, 40, 200)));
        addPictureCamera(cameras.path(), "top", TopCameraPidDec, marked(64, 48, QColor(200, 30, 30)));
        installCameraBackend(std::make_unique<PictureFolderCameraBackend>(cameras.path()));
        // A file of the same name is already there and must be replaced. Its text is no image, so
        // the wait for a width above 0 below cannot be met by the old file.
        QFile stale(pictures.filePath("T_5.jpg"));
        QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("stale") == 5);
        stale.close();

        Running<CVCaptureThread> run(new CVCaptureThread(pictures.path()));
        QSignalSpy frames(run.worker.data(), &CVCaptureThread::Stream_Bottom_Frame);
        run.start();
        // Requests are served once both cameras are open (the wizard asks
        // for pictures only after the preview runs).
        QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 1, 20000);
        // The preview is already turned: 2592 by 1944 arrives as 1944 by 2592.
        QCOMPARE(frames.at(0).at(0).value<QImage>().size(), QSize(1944, 2592));
        // Both requests carry the same number; the T_ and B_ prefixes keep the files apart.
        run.call("TakingPictures_Top", Q_ARG(int, 5));
        run.call("TakingPictures_Bottom", Q_ARG(int, 5));
        QTRY_VERIFY_WITH_TIMEOUT(QImage(pictures.filePath("B_5.jpg")).width() > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(QImage(pictures.filePath("T_5.jpg")).width() > 0, 10000);

        const QImage top(pictures.filePath("T_5.jpg"));
        const QImage bottom(pictures.filePath("B_5.jpg"));
        QCOMPARE(top.size(), QSize(48, 64));
        QCOMPARE(bottom.size(), QSize(1944, 2592));
        // A quarter turn clockwise: the top-left mark is now top-right.
        QVERIFY(near(top.pixelColor(top.width() - 2, 1), Qt::white));
        // The original corner must now show the plain colour, which rules out a picture whose size
        // changed without its content being turned.
        QVERIFY(near(top.pixelColor(1, 1), QColor(200, 30, 30)));
        // The mark of 324 by 243 is 243 wide after the turn, so x = 1944 - 5 = 1939 lies well
        // inside it.
        QVERIFY(near(bottom.pixelColor(bottom.width() - 5, 5), Qt::white));
        QVERIFY(near(bottom.pixelColor(bottom.width() / 2, bottom.height() / 2), QColor(20, 40, 200)));
        // The controls went to each camera, selected by its unique id.
        QFile log(cameras.filePath("controls.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString controls = QString::fromUtf8(log.readAll());
        QVERIFY2(controls.contains("id-bottom focus 240") && controls.contains("id-top focus 240"), qPrintable(controls));
    }

    void streamsTheBottomPictureOnlyOnceTheLastWasShown()
    {
        QTemporaryDir cameras, pictures;
        addPictureCamera(cameras.path(), "bottom", BottomCameraPidDec, marked(64, 48, QColor(20, 40, 200)));
        installCameraBackend(std::make_unique<PictureFolderCameraBackend>(cameras.path()));
        Running<CVCaptureThread> run(new CVCaptureThread(pictures.path()));
        QSignalSpy frames(run.worker.data(), &CVCaptureThread::Stream_Bottom_Frame);
        run.start();
        // The first picture comes without any Frame_Shown; each later one needs the call.
        QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 1, 5000);
        QCOMPARE(frames.at(0).at(0).value<QImage>().size(), QSize(48, 64));
        // Nobody has taken it: the reads go on, nothing more is sent.
        QTest::qWait(5 * CVCaptureThread::ReadIntervalMs);
        QCOMPARE(frames.size(), 1);
        run.call("Frame_Shown");
        QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 2, 5000);
    }

    void aMissingBottomCameraStreamsNothingAndWritesNoBottomPicture()
    {
        QTemporaryDir cameras, pictures;
        // The camera is listed with the right ids but set not to open, while the top camera works.
        addPictureCamera(cameras.path(), "bottom", BottomCameraPidDec, marked(64, 48, Qt::blue), false);
        addPictureCamera(cameras.path(), "top", TopCameraPidDec, marked(64, 48, Qt::red));
        installCameraBackend(std::make_unique<PictureFolderCameraBackend>(cameras.path()));
        Running<CVCaptureThread> run(new CVCaptureThread(pictures.path()));
        QSignalSpy frames(run.worker.data(), &CVCaptureThread::Stream_Bottom_Frame);
        run.start();
        QTest::qWait(5 * CVCaptureThread::ReadIntervalMs);
        run.call("TakingPictures_Top", Q_ARG(int, 0));
        run.call("TakingPictures_Bottom", Q_ARG(int, 0));
        // The top picture proves that the worker is running and serving requests, so the missing
        // bottom picture is not just a worker that never started.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pictures.filePath("T_0.jpg")), 5000);
        // The bottom request was queued after the top one; some further read intervals give a
        // wrongly written file time to appear.
        QTest::qWait(5 * CVCaptureThread::ReadIntervalMs);
        QVERIFY(!QFileInfo::exists(pictures.filePath("B_0.jpg")));
        QCOMPARE(frames.size(), 0);
    }
};

// Written out instead of using a Qt Test main macro, because the environment has to be prepared
// before the application object exists.
int main(int argc, char *argv[])
{
    // Set before the test object is created and any worker started, so that the tests' ticks and
    // the worker's poll interval are scaled alike.
    qputenv("VELASCA_PRINTER_PACE", "0.1");
    // Comes before the application and the tests so that nothing they store under the home folder
    // reaches the real one.
    testenv::useTemporaryHome();
    QCoreApplication app(argc, argv);
    TestCalibrationWorkers tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_calibrationworkers.moc"
