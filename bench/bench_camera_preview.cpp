// Live preview benchmark: two picture-fed cameras at the scan cameras' full
// 2592 x 1944 previewed by the main window for a number of seconds (default
// 10), from discovery through the warm-up into the main preview. Reports the
// frames shown per second per camera, the longest stall of the GUI thread
// (gaps between 5 ms timer ticks) and the process's CPU time, and how long
// closing the cameras at the end held the GUI thread.
// With --gui-thread it instead does each tick's work as a plain GUI-thread
// preview would (read, colour conversion, quarter turn and smooth scaling of
// the full frame in the 33 ms timer slot), for comparison.
// With --capture it previews for two seconds, then runs a scan's capture as
// the turntable's acknowledgement starts it (a step every second times
// VELASCA_PRINTER_PACE) and reports, for the capture alone, the longest
// stall of the GUI thread, the pictures taken and re-timed and the largest
// gap between two pictures of a camera; and the longest stall at the
// capture's end, from its last step until the cloud page shows (the cameras
// released and the savers done with every picture).
// Usage: bench_camera_preview [seconds] [--gui-thread | --capture]
// Runs on any Qt platform; QT_QPA_PLATFORM=offscreen needs no display.
#include "app/constants.h"
#include "app/modallog.h"
#include "app/settings.h"
#include "capture/camerabackend.h"
#include "capture/camerafeed.h"
#include "scan/scansession.h"
#include "mainwindow/mainwindow.h"
#include "tests/support/windowprobe.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <sys/resource.h>
#include <time.h>

namespace {

constexpr int Width = 2592;
constexpr int Height = 1944;

// CPU time of the calling thread, to tell the GUI thread's own work from
// waiting for a core on a busy machine.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// A camera-like picture: shaded background, shapes and sensor noise, so that
// its JPEG decodes like a real frame's.
bool writePicture(const QString &path, QColor tint, int seed)
{
    QImage img(Width, Height, QImage::Format_RGB32);
    QRandomGenerator rng{quint32(seed)};
    for (int y = 0; y < Height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            const int n = int(rng.bounded(24));
            line[x] = qRgb((tint.red() * x / Width + n) % 256, (tint.green() * y / Height + n) % 256,
                           (tint.blue() + n) % 256);
        }
    }
    QPainter p(&img);
    p.setBrush(tint.darker(150));
    p.drawEllipse(QPoint(Width / 2 + seed * 40, Height / 2), 500, 400);
    p.end();
    return img.save(path, "JPEG", 90);
}

bool makeCamera(const QString &root, const QString &folder, const QString &name, int pid, const QString &uid,
                QColor tint)
{
    QDir(root).mkpath(folder);
    {
        QSettings ini(root + "/" + folder + "/device.ini", QSettings::IniFormat);
        ini.setValue("name", name);
        ini.setValue("vendorId", 14973);
        ini.setValue("productId", pid);
        ini.setValue("uniqueId", uid);
    }
    for (int i = 0; i < 3; ++i)
        if (!writePicture(QStringLiteral("%1/%2/%3.jpg").arg(root, folder).arg(i), tint, i))
            return false;
    return true;
}

// The work of one preview tick done in the GUI thread.
void guiThreadTick(CameraCapture &capture, QLabel *label, int &shown)
{
    const cv::Mat frame = capture.grabFrame();
    if (frame.empty())
        return;
    cv::Mat rgb;
    cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB);
    const QImage wrapped(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888);
    QTransform turn;
    turn.rotate(90);
    const QImage turned = wrapped.transformed(turn, Qt::FastTransformation);
    label->setPixmap(QPixmap::fromImage(turned.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    ++shown;
}

}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    qputenv("VELASCA_SERIAL_PORTS", "");
    qputenv("VELASCA_MODAL_LOG", QFile::encodeName(home.path() + "/modal.log"));
    const QString root = home.path() + "/cameras";
    qputenv("VELASCA_CAMERA_PICTURES", QFile::encodeName(root));
    qputenv("VELASCA_RECONSTRUCTION", QFile::encodeName("recording:" + home.path() + "/recording"));

    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    double seconds = 10.0;
    bool guiThread = false;
    bool capture = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--gui-thread")
            guiThread = true;
        else if (QByteArray(argv[i]) == "--capture")
            capture = true;
        else
            seconds = QByteArray(argv[i]).toDouble();
    }
    if (seconds <= 0)
        seconds = 10.0;

    std::printf("generating two picture cameras of %d x %d JPEG pictures\n", Width, Height);
    if (!makeCamera(root, "bottom", BottomCameraName, 3137, "cam-b", QColor(220, 120, 60))
        || !makeCamera(root, "top", TopCameraName, 3138, "cam-t", QColor(60, 120, 220))) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }
    CameraVidDec = "14973";
    BottomCameraPidDec = "3137";
    TopCameraPidDec = "3138";

    openAppSettings();
    // Without a printer the window's start asks for one: answered unattended.
    installModalLogFromEnvironment(&app);
    MainWindow window;
    window.resize(1366, 768);
    window.show();
    peek(window).ui()->label_CameraLoading1->hide();
    peek(window).ui()->label_CameraLoading2->hide();
    // The window's first exposure is not part of the preview.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        app.processEvents(QEventLoop::AllEvents, 50);
    QLabel *bottomLabel = peek(window).ui()->label_CameraImg1;
    QLabel *topLabel = peek(window).ui()->label_CameraImg2;

    int shownB = 0;
    int shownT = 0;
    double longestStallMs = 0;
    double longestStallAt = 0;
    double longestStallCpuMs = 0;
    double longestBusyMs = 0;
    double cpuAtTick = threadCpuMs();
    double handOverSeconds = -1;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double stall = sinceTick.nsecsElapsed() / 1e6;
        const double cpuNow = threadCpuMs();
        const double busy = cpuNow - cpuAtTick;
        if (stall > longestStallMs) {
            longestStallMs = stall;
            longestStallAt = clock.nsecsElapsed() / 1e9;
            longestStallCpuMs = busy;
        }
        longestBusyMs = qMax(longestBusyMs, busy);
        cpuAtTick = cpuNow;
        sinceTick.restart();
    });

    std::unique_ptr<CameraCapture> captureB;
    std::unique_ptr<CameraCapture> captureT;
    QTimer tickB;
    QTimer tickT;
    const double cpuBefore = cpuSeconds();
    clock.start();
    sinceTick.start();
    ticker.start();
    if (guiThread) {
        captureB = cameraBackend().open(0);
        captureT = cameraBackend().open(1);
        tickB.setInterval(33);
        tickT.setInterval(33);
        QObject::connect(&tickB, &QTimer::timeout, [&] { guiThreadTick(*captureB, bottomLabel, shownB); });
        QObject::connect(&tickT, &QTimer::timeout, [&] { guiThreadTick(*captureT, topLabel, shownT); });
        tickT.start();
        tickB.start();
    } else {
        window.findWebcamPIDVID();
        if (!window.session().camB() || !window.session().camT()) {
            std::fprintf(stderr, "the cameras did not open\n");
            return 1;
        }
        QObject::connect(window.session().camB(), &CameraFeed::frameReady, [&] { ++shownB; });
        QObject::connect(window.session().camT(), &CameraFeed::frameReady, [&] { ++shownT; });
        QObject::connect(window.session().timerCatchB(), &QTimer::timeout, [&] {
            if (handOverSeconds < 0)
                handOverSeconds = clock.nsecsElapsed() / 1e9;
        });
    }
    capturetick::Verdict verdict;
    int pictures = 0;
    double captureStart = -1.0;
    // The capture's end: from its last step until the cloud page shows (or,
    // for a series refused, the next tick), watched on its own.
    bool ended = false;
    bool usable = false;
    double endAt = -1.0;
    double handedOverAt = -1.0;
    bool cloudShown = false;
    double captureStallMs = 0;
    double captureStallCpuMs = 0;
    double endStallMs = 0;
    double endStallCpuMs = 0;
    if (capture && !guiThread) {
        QTimer::singleShot(2000, &window, [&] {
            window.on_pushButton_Start_clicked();
            window.session().beginTurn();
            captureStart = clock.nsecsElapsed() / 1e9;
            longestStallMs = 0;
            longestBusyMs = 0;
        });
        QObject::connect(&window.session(), &ScanSession::captureStep, &app, [&](const ScanSession::CaptureStep &step) {
            pictures += step.save ? 1 : 0;
            if (step.outcome == capturetick::Outcome::Continue)
                return;
            verdict = step.verdict;
            usable = step.outcome == capturetick::Outcome::Complete;
            ended = true;
            endAt = clock.nsecsElapsed() / 1e9;
            // The stalls so far are the capture's; the tick that follows
            // measures the end's own work.
            captureStallMs = longestStallMs;
            captureStallCpuMs = longestStallCpuMs;
            longestStallMs = 0;
        });
        QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
            if (!ended || handedOverAt >= 0)
                return;
            endStallMs = longestStallMs;
            endStallCpuMs = longestStallCpuMs;
            const bool shown = peek(window).ui()->stackedWidget->currentIndex() == 1;
            if (shown || !usable || clock.nsecsElapsed() / 1e9 - endAt > 60.0) {
                cloudShown = shown;
                handedOverAt = clock.nsecsElapsed() / 1e9;
                QTimer::singleShot(0, &app, &QCoreApplication::quit);
            }
        });
    } else {
        QTimer::singleShot(int(seconds * 1000), &app, &QCoreApplication::quit);
    }
    app.exec();
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    // Closing the cameras while their threads read ahead for the previews.
    QElapsedTimer closing;
    closing.start();
    window.closeWebcam();
    const double closeMs = closing.nsecsElapsed() / 1e6;

    if (capture) {
        std::printf("capture of %.1f s: %d pictures (%d bottom, %d top), %d re-timed, largest gap %.2f degrees: %s\n",
                    endAt - captureStart, pictures, verdict.bottomPictures, verdict.topPictures, verdict.retimed,
                    verdict.largestGapDegrees, verdict.usable ? "a model" : "the message");
        std::printf("longest GUI-thread stall during the capture: %.1f ms (of it %.1f ms the GUI thread's own CPU time)\n",
                    captureStallMs, captureStallCpuMs);
        std::printf("longest GUI-thread stall at its end (the cameras released, the savers done): %.1f ms (of it %.1f ms "
                    "the GUI thread's own CPU time)\n",
                    endStallMs, endStallCpuMs);
        if (cloudShown)
            std::printf("the cloud page %.0f ms after the last step\n", (handedOverAt - endAt) * 1e3);
        else if (usable)
            std::printf("the cloud page did not show\n");
        std::printf("CPU time: %.2f s (%.0f%% of one core)\n", cpu, 100.0 * cpu / wall);
        return 0;
    }
    std::printf("%s, %.1f s, preview labels %d x %d\n",
                guiThread ? "previews done in the GUI thread" : "main window previews (reads on feed threads)", wall,
                bottomLabel->width(), bottomLabel->height());
    if (!guiThread)
        std::printf("warm-up handed over after %.2f s\n", handOverSeconds);
    std::printf("frames shown per second: bottom %.1f, top %.1f\n", shownB / wall, shownT / wall);
    std::printf("longest GUI-thread stall: %.1f ms (at %.2f s, of it %.1f ms the GUI thread's own CPU time)\n",
                longestStallMs, longestStallAt, longestStallCpuMs);
    std::printf("most GUI-thread CPU time between two 5 ms ticks: %.1f ms\n", longestBusyMs);
    if (!guiThread)
        std::printf("closing the cameras during the preview held the GUI thread for %.1f ms\n", closeMs);
    std::printf("CPU time: %.2f s (%.0f%% of one core)\n", cpu, 100.0 * cpu / wall);
    return 0;
}
