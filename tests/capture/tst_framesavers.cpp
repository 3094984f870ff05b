// The two picture savers on worker threads of their own, driven through
// queued signals as the main window drives them: file names and counts,
// the region in force for each picture, the reset, and a failed write that
// is reported and leaves no file behind.
#include "capture/cropregion.h"
#include "capture/saveimgb.h"
#include "capture/saveimgt.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

namespace {

// Stands for the main window: the savers hear only its queued signals.
class Sender : public QObject
{
    Q_OBJECT

signals:
    void signalSaveTopImg(QImage);
    void signalSaveBottomImg(QImage);
    void signalSetRegionT(QVariant);
    void signalSetRegionB(QVariant);
    void signalSetDefaultRegionT(QVariant);
    void signalResetSaveImgT();
    void signalSetNewSaveImg(bool);
    void signalSetQualityMode(int);
};

QVariant region(int x, int y, int w, int h)
{
    cameracrop c;
    setCropRect(c, CropRect{x, y, w, h});
    return QVariant::fromValue(c);
}

// Four quadrants of distinct colours, so a crop shows where it was taken.
QImage quadrants(int width = 64, int height = 96)
{
    QImage picture(width, height, QImage::Format_RGB888);
    const QRgb colours[] = {qRgb(230, 20, 20), qRgb(20, 230, 20), qRgb(20, 20, 230), qRgb(230, 230, 20)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, colours[(y >= height / 2) * 2 + (x >= width / 2)]);
    }
    return picture;
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 12 && qAbs(qGreen(a) - qGreen(b)) < 12 && qAbs(qBlue(a) - qBlue(b)) < 12;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}

class TestFrameSavers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writesNumberedCroppedPicturesOnItsThread();
    void camerasCountApartAndResetStartsAgain();
    void lastRegionReceivedIsInForce();
    void failedWriteIsReportedAndLeavesNoFile_data();
    void failedWriteIsReportedAndLeavesNoFile();
    void setOf34KeepsThirty();

private:
    // Runs everything queued for the savers so far.
    void drain();

    QTemporaryDir *m_dir = nullptr;
    QString m_folder;
    QThread m_threadT;
    QThread m_threadB;
    SaveImgT *m_top = nullptr;
    SaveImgB *m_bottom = nullptr;
    Sender m_sender;
};

void TestFrameSavers::initTestCase()
{
    // The savers log from their own threads.
    testenv::keepWorkerThreadMessagesOffTheTestLog();
}

void TestFrameSavers::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path() + QStringLiteral("/temp");
    QVERIFY(QDir().mkpath(m_folder));
    m_top = new SaveImgT(m_folder);
    m_bottom = new SaveImgB(m_folder);
    m_top->moveToThread(&m_threadT);
    m_bottom->moveToThread(&m_threadB);
    connect(&m_threadT, &QThread::finished, m_top, &QObject::deleteLater);
    connect(&m_threadB, &QThread::finished, m_bottom, &QObject::deleteLater);
    m_threadT.start();
    m_threadB.start();
    connect(&m_sender, &Sender::signalSaveTopImg, m_top, &SaveImgT::saveTopImg);
    connect(&m_sender, &Sender::signalSaveBottomImg, m_bottom, &SaveImgB::saveBottomImg);
    connect(&m_sender, &Sender::signalSetRegionT, m_top, &SaveImgT::setRegionT);
    connect(&m_sender, &Sender::signalSetRegionB, m_bottom, &SaveImgB::setRegionB);
    connect(&m_sender, &Sender::signalSetDefaultRegionT, m_top, &SaveImgT::setDefaultRegionT);
    connect(&m_sender, &Sender::signalResetSaveImgT, m_top, &SaveImgT::resetSaveImgT);
    connect(&m_sender, &Sender::signalSetNewSaveImg, m_top, &SaveImgT::setNewSaveImgT);
    connect(&m_sender, &Sender::signalSetQualityMode, m_top, &SaveImgT::setQualityModeT);
}

void TestFrameSavers::cleanup()
{
    m_sender.disconnect();
    m_threadT.quit();
    m_threadB.quit();
    QVERIFY(m_threadT.wait(5000));
    QVERIFY(m_threadB.wait(5000));
    m_top = nullptr;
    m_bottom = nullptr;
    delete m_dir;
}

void TestFrameSavers::drain()
{
    // Queued calls reach a receiver in the order they were made, so once
    // these have run, so has everything emitted before.
    const Qt::HANDLE gui = QThread::currentThreadId();
    Qt::HANDLE ranT = nullptr, ranB = nullptr;
    QMetaObject::invokeMethod(m_top, [&] { ranT = QThread::currentThreadId(); }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(m_bottom, [&] { ranB = QThread::currentThreadId(); }, Qt::BlockingQueuedConnection);
    QVERIFY(ranT != gui && ranB != gui && ranT != ranB);
}

void TestFrameSavers::writesNumberedCroppedPicturesOnItsThread()
{
    // The lower right quadrant of a 64 x 96 picture.
    emit m_sender.signalSetRegionT(region(32, 48, 32, 48));
    for (int i = 0; i < 11; ++i)
        emit m_sender.signalSaveTopImg(quadrants());
    drain();

    QStringList expected;
    for (int i = 0; i < 11; ++i)
        expected << QStringLiteral("1_00%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    QCOMPARE(filesIn(m_folder), expected);
    QImageReader reader(m_folder + QStringLiteral("/1_0010.jpg"));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage saved = reader.read();
    QCOMPARE(saved.size(), QSize(32, 48));
    QVERIFY(near(saved.pixel(16, 24), qRgb(230, 230, 20)));
}

void TestFrameSavers::camerasCountApartAndResetStartsAgain()
{
    emit m_sender.signalSaveTopImg(quadrants());
    emit m_sender.signalSaveTopImg(quadrants());
    emit m_sender.signalSaveBottomImg(quadrants());
    drain();
    QCOMPARE(filesIn(m_folder), QStringList({"0_0000.jpg", "1_0000.jpg", "1_0001.jpg"}));
    // No region yet: the whole picture.
    QCOMPARE(QImage(m_folder + QStringLiteral("/0_0000.jpg")).size(), QSize(64, 96));

    // After the reset the next picture is number 0 again and replaces it.
    emit m_sender.signalResetSaveImgT();
    emit m_sender.signalSetRegionT(region(0, 0, 10, 12));
    emit m_sender.signalSaveTopImg(quadrants());
    drain();
    QCOMPARE(filesIn(m_folder), QStringList({"0_0000.jpg", "1_0000.jpg", "1_0001.jpg"}));
    QCOMPARE(QImage(m_folder + QStringLiteral("/1_0000.jpg")).size(), QSize(10, 12));
    QCOMPARE(QImage(m_folder + QStringLiteral("/1_0001.jpg")).size(), QSize(64, 96));
}

void TestFrameSavers::lastRegionReceivedIsInForce()
{
    // Session start sends the default, Start the final region; a picture
    // between them is cut to the default. A variant without a region means
    // the whole picture.
    emit m_sender.signalSetDefaultRegionT(region(0, 0, 20, 30));
    emit m_sender.signalSaveTopImg(quadrants());
    emit m_sender.signalSetRegionT(region(32, 0, 30, 40));
    emit m_sender.signalSaveTopImg(quadrants());
    emit m_sender.signalSetDefaultRegionT(QVariant(QStringLiteral("no region")));
    emit m_sender.signalSaveTopImg(quadrants());
    drain();
    QCOMPARE(QImage(m_folder + QStringLiteral("/1_0000.jpg")).size(), QSize(20, 30));
    const QImage second(m_folder + QStringLiteral("/1_0001.jpg"));
    QCOMPARE(second.size(), QSize(30, 40));
    QVERIFY(near(second.pixel(15, 20), qRgb(20, 230, 20)));
    QCOMPARE(QImage(m_folder + QStringLiteral("/1_0002.jpg")).size(), QSize(64, 96));
}

void TestFrameSavers::failedWriteIsReportedAndLeavesNoFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("systemCause");
    // A plain file where the folder should be: nobody, not even root, can
    // create a file inside it.
    QTest::newRow("unwritable folder") << "folder" << "cannot create" << "";
    QTest::newRow("picture that cannot be encoded") << "picture" << "cannot encode" << "";
    // The process's file size limit stops the write part way, as a full
    // disk does; the system's own words are kept.
    QTest::newRow("write stopped part way") << "size limit" << "cannot write"
                                            << QString::fromLocal8Bit(std::strerror(EFBIG));
}

void TestFrameSavers::failedWriteIsReportedAndLeavesNoFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    QFETCH(QString, systemCause);
    QSignalSpy failures(m_top, &FrameSaver::signalSaveImgFailed);

    emit m_sender.signalSaveTopImg(quadrants());
    drain();
    struct rlimit sizeLimit {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &sizeLimit), 0);
    if (fault == "folder") {
        QVERIFY(QDir(m_folder).removeRecursively());
        QFile blocker(m_folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        emit m_sender.signalSaveTopImg(quadrants());
    } else if (fault == "picture") {
        emit m_sender.signalSaveTopImg(QImage());
    } else {
        // Past the limit a write fails with EFBIG instead of raising SIGXFSZ.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = sizeLimit;
        small.rlim_cur = 300;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        emit m_sender.signalSaveTopImg(quadrants(640, 960));
    }
    drain();
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &sizeLimit), 0);
    QTRY_COMPARE(failures.count(), 1);
    const QString message = failures.first().first().toString();
    const QString failedPath = m_folder + QStringLiteral("/1_0001.jpg");
    QVERIFY2(message.startsWith(cause + QLatin1Char(' ') + failedPath + QStringLiteral(": ")), qPrintable(message));
    if (!systemCause.isEmpty())
        QCOMPARE(message.section(QStringLiteral(": "), -1), systemCause);
    int counted = 0;
    QMetaObject::invokeMethod(m_top, [this] { return m_top->failedPictures(); }, Qt::BlockingQueuedConnection,
                              &counted);
    QCOMPARE(counted, 1);

    // No file under the failed name, none half written beside it; the next
    // picture keeps its own number.
    if (fault == "folder") {
        QVERIFY(QFile::remove(m_folder));
        QVERIFY(QDir().mkpath(m_folder));
    }
    emit m_sender.signalSaveTopImg(quadrants());
    drain();
    const QStringList expected =
        fault == "folder" ? QStringList{"1_0002.jpg"} : QStringList{"1_0000.jpg", "1_0002.jpg"};
    QCOMPARE(filesIn(m_folder), expected);
    QCOMPARE(failures.count(), 1);
    // A new series counts no failure.
    emit m_sender.signalResetSaveImgT();
    drain();
    QMetaObject::invokeMethod(m_top, [this] { return m_top->failedPictures(); }, Qt::BlockingQueuedConnection,
                              &counted);
    QCOMPARE(counted, 0);
}

void TestFrameSavers::setOf34KeepsThirty()
{
    emit m_sender.signalSetNewSaveImg(true);
    emit m_sender.signalSetQualityMode(1);
    for (int i = 0; i < 34; ++i)
        emit m_sender.signalSaveTopImg(quadrants(8, 8));
    drain();
    const QStringList files = filesIn(m_folder);
    QCOMPARE(files.size(), 30);
    QCOMPARE(files.first(), QString("1_0000.jpg"));
    QCOMPARE(files.last(), QString("1_0029.jpg"));
}

QTEST_GUILESS_MAIN(TestFrameSavers)
#include "tst_framesavers.moc"
