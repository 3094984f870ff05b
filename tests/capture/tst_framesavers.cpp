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
    QTest::addColumn<bool>("folderUnwritable");
    QTest::addColumn<QString>("cause");
    // A plain file where the folder should be: nobody, not even root, can
    // create a file inside it.
    QTest::newRow("unwritable folder") << true << "cannot create";
    QTest::newRow("picture that cannot be encoded") << false << "cannot encode";
}

void TestFrameSavers::failedWriteIsReportedAndLeavesNoFile()
{
    QFETCH(bool, folderUnwritable);
    QFETCH(QString, cause);
    QSignalSpy failures(m_top, &FrameSaver::signalSaveImgFailed);

    emit m_sender.signalSaveTopImg(quadrants());
    drain();
    if (folderUnwritable) {
        QVERIFY(QDir(m_folder).removeRecursively());
        QFile blocker(m_folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        emit m_sender.signalSaveTopImg(quadrants());
    } else {
        emit m_sender.signalSaveTopImg(QImage());
    }
    drain();
    QTRY_COMPARE(failures.count(), 1);
    const QString message = failures.first().first().toString();
    QVERIFY2(message.startsWith(cause), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("1_0001.jpg")), qPrintable(message));

    // No file under the failed name, none half written beside it; the next
    // picture keeps its own number.
    if (folderUnwritable) {
        QVERIFY(QFile::remove(m_folder));
        QVERIFY(QDir().mkpath(m_folder));
    }
    emit m_sender.signalSaveTopImg(quadrants());
    drain();
    const QStringList expected = folderUnwritable ? QStringList{"1_0002.jpg"} : QStringList{"1_0000.jpg", "1_0002.jpg"};
    QCOMPARE(filesIn(m_folder), expected);
    QCOMPARE(failures.count(), 1);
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
