// Picture saver benchmark: feeds each saver (top and bottom, each on its own
// worker thread as in the application) 45 portrait camera pictures of
// 1944 x 2592 through its queued slots, and writes the same cropped pictures
// with plain cv::imwrite at JPEG quality 100 in the same run. Reports the
// time per picture (mean, median, slowest), the mean file size and the peak
// memory of each (the most a single picture raised the resident size), and
// the savers' time over cv::imwrite's. The three are interleaved picture by
// picture so that other load on the machine weighs on all alike.
// Usage: bench_framesavers [folder to keep the pictures in]
#include "bench/procmemory.h"
#include "capture/cropregion.h"
#include "capture/saveimgb.h"
#include "capture/saveimgt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>
#include <vector>

namespace {

constexpr int Pictures = 45;
constexpr int DistinctFrames = 3;

// A camera-like portrait picture: a lit background with a soft gradient, an
// object with some texture in the middle, and sensor noise.
QImage cameraPicture(int seed)
{
    QImage picture(SensorPictureWidth, SensorPictureHeight, QImage::Format_RGB888);
    QRandomGenerator random(quint32(seed) + 7u);
    for (int y = 0; y < picture.height(); ++y) {
        uchar *row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = int(random.bounded(9u)) - 4;
            row[3 * x] = uchar(std::clamp(150 + y / 40 + noise, 0, 255));
            row[3 * x + 1] = uchar(std::clamp(150 + x / 30 + noise, 0, 255));
            row[3 * x + 2] = uchar(std::clamp(170 + noise, 0, 255));
        }
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 400; ++i) {
        const QColor colour = QColor::fromHsv(int(random.bounded(360u)), 80 + int(random.bounded(150u)),
                                              60 + int(random.bounded(180u)));
        painter.setBrush(colour);
        painter.setPen(colour.darker(130));
        const int x = 500 + int(random.bounded(900u)) + seed * 13;
        const int y = 600 + int(random.bounded(1300u));
        painter.drawEllipse(QPoint(x, y), 10 + int(random.bounded(80u)), 10 + int(random.bounded(80u)));
    }
    return picture;
}

struct Result {
    std::vector<double> ms;     // wall time per picture
    std::vector<double> cpuMs;  // CPU time of the writing thread per picture
    qint64 bytes = 0;
    long peakKb = 0;            // highest peak above the resident size before
    int files = 0;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double mean(const std::vector<double> &v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0.0 : sum / double(v.size());
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times one picture: `save` runs it and returns the CPU time it took in the
// thread that wrote it.
void timeOne(Result &r, const std::function<double()> &save)
{
    const long startKb = statusKb("VmRSS");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    r.cpuMs.push_back(save());
    r.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    r.peakKb = std::max(r.peakKb, statusKb("VmHWM") - startKb);
}

void countFiles(Result &r, const QString &folder)
{
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        r.bytes += file.size();
        ++r.files;
    }
}

void report(const char *what, const Result &r)
{
    std::printf("%-24s %6.1f ms mean %6.1f median %6.1f slowest | CPU %6.1f ms mean | %5.2f MiB per file | "
                "peak +%6.2f MiB | %d files\n",
                what, mean(r.ms), median(r.ms), *std::max_element(r.ms.begin(), r.ms.end()), mean(r.cpuMs),
                r.files ? double(r.bytes) / r.files / 1048576.0 : 0.0, r.peakKb / 1024.0, r.files);
}

// Sends one picture to a saver in its thread, waits until it is written and
// returns the CPU time the saver's thread spent on it.
template <class Saver, class Slot>
double sendAndWait(Saver *saver, Slot slot, const QImage &picture)
{
    double cpu = 0;
    QMetaObject::invokeMethod(
        saver,
        [saver, slot, picture, &cpu] {
            const double start = threadCpuMs();
            (saver->*slot)(picture);
            cpu = threadCpuMs() - start;
        },
        Qt::BlockingQueuedConnection);
    return cpu;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    const QString folderT = root + QStringLiteral("/saver_top");
    const QString folderB = root + QStringLiteral("/saver_bottom");
    const QString folderCv = root + QStringLiteral("/imwrite");
    for (const QString &f : {folderT, folderB, folderCv}) {
        QDir(f).removeRecursively();
        QDir().mkpath(f);
    }

    std::printf("making %d camera pictures of %d x %d...\n", DistinctFrames, SensorPictureWidth,
                SensorPictureHeight);
    std::vector<QImage> frames;
    for (int i = 0; i < DistinctFrames; ++i)
        frames.push_back(cameraPicture(i));

    // The standard start region of a 420 x 560 preview, at full size.
    const cameracrop region = sensorCrop(cropRatios(standardCropRect(420, 4), 420, 560));
    std::printf("crop region %d,%d %d x %d; %d pictures per run\n", region.pos_x, region.pos_y, region.frame_width,
                region.frame_height, Pictures);
    const cv::Rect roi(region.pos_x, region.pos_y, region.frame_width, region.frame_height);
    const std::vector<int> params{cv::IMWRITE_JPEG_QUALITY, 100};
    auto imwriteOne = [&](int i) {
        const QImage &picture = frames[size_t(i % DistinctFrames)];
        const cv::Mat whole(picture.height(), picture.width(), CV_8UC3, const_cast<uchar *>(picture.constBits()),
                            size_t(picture.bytesPerLine()));
        const QString path = scanPicturePath(folderCv, '1', i);
        if (!cv::imwrite(path.toStdString(), whole(roi), params))
            std::fprintf(stderr, "imwrite failed: %s\n", qPrintable(path));
    };

    QThread threadT, threadB;
    auto *top = new SaveImgT(folderT);
    auto *bottom = new SaveImgB(folderB);
    top->moveToThread(&threadT);
    bottom->moveToThread(&threadB);
    QObject::connect(&threadT, &QThread::finished, top, &QObject::deleteLater);
    QObject::connect(&threadB, &QThread::finished, bottom, &QObject::deleteLater);
    threadT.start();
    threadB.start();
    const QVariant regionVariant = QVariant::fromValue(region);
    QMetaObject::invokeMethod(top, [=] { top->setRegionT(regionVariant); }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(bottom, [=] { bottom->setRegionB(regionVariant); }, Qt::BlockingQueuedConnection);

    // One picture each first, so that loading the codecs is not timed.
    imwriteOne(0);
    sendAndWait(top, &SaveImgT::saveTopImg, frames[0]);
    sendAndWait(bottom, &SaveImgB::saveBottomImg, frames[0]);
    QMetaObject::invokeMethod(top, [=] { top->resetSaveImgT(); }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(bottom, [=] { bottom->resetSaveImgB(); }, Qt::BlockingQueuedConnection);

    long peakOfRun = 0;
    // Interleaved, picture by picture, so that a busy machine weighs on all
    // three alike.
    Result cvResult, topResult, bottomResult;
    for (int i = 0; i < Pictures; ++i) {
        const QImage &picture = frames[size_t(i % DistinctFrames)];
        timeOne(cvResult, [&] {
            const double start = threadCpuMs();
            imwriteOne(i);
            return threadCpuMs() - start;
        });
        timeOne(topResult, [&] { return sendAndWait(top, &SaveImgT::saveTopImg, picture); });
        timeOne(bottomResult, [&] { return sendAndWait(bottom, &SaveImgB::saveBottomImg, picture); });
        peakOfRun = std::max(peakOfRun, statusKb("VmHWM"));
    }
    countFiles(cvResult, folderCv);
    countFiles(topResult, folderT);
    countFiles(bottomResult, folderB);

    threadT.quit();
    threadB.quit();
    threadT.wait();
    threadB.wait();

    report("cv::imwrite quality 100", cvResult);
    report("SaveImgT", topResult);
    report("SaveImgB", bottomResult);
    // Medians: on a busy machine a few pictures wait for a core, and the
    // hand-over to the saver's thread adds a wake-up that plain calls lack.
    const double ratioT = median(topResult.ms) / median(cvResult.ms);
    const double ratioB = median(bottomResult.ms) / median(cvResult.ms);
    std::printf("process peak resident memory %.1f MiB, of which the %d source pictures take %.1f MiB\n",
                peakOfRun / 1024.0, DistinctFrames, DistinctFrames * double(frames[0].sizeInBytes()) / 1048576.0);
    std::printf("saver time over cv::imwrite, median wall: top %.2f, bottom %.2f (at most 1.20 wanted); "
                "mean wall: %.2f, %.2f; mean CPU: %.2f, %.2f\n",
                ratioT, ratioB, mean(topResult.ms) / mean(cvResult.ms), mean(bottomResult.ms) / mean(cvResult.ms),
                mean(topResult.cpuMs) / mean(cvResult.cpuMs), mean(bottomResult.cpuMs) / mean(cvResult.cpuMs));
    return ratioT <= 1.2 && ratioB <= 1.2 && topResult.files == Pictures && bottomResult.files == Pictures ? 0 : 1;
}
