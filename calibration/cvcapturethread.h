#pragma once
// The calibration wizard's cameras, in a thread of their own while the main
// window's cameras are closed. Both scan cameras are opened by their USB
// identifiers at full size and read every 100 ms; the bottom camera's
// pictures go to the wizard's preview, and on request each camera writes one
// calibration picture, T_<n>.jpg (top) or B_<n>.jpg (bottom), into the
// calibration picture folder.
//
// The preview is held back while the wizard has not yet taken the last
// picture sent (Frame_Shown()): a full-size picture is about 15 MB, and a
// busy window must not gather them faster than it shows them.
//
// Made without parent and moved into its thread; process() runs from the
// thread's started(). The cameras are let go of without a wait, as the
// previews' feeds are (capture/camerafeed.h): letGo() books their release
// and the worker's thread releases them after the read under way (a slow
// close takes its time there), emits finished(), which lets the thread quit
// and the worker be deleted; its QThread object is to be deleted only once
// the thread has ended (newCameraThread()). The cameras are found as the
// worker is made, and take their places in the order of cameras then
// (capture/camerarelease.h): before opening, the worker's thread waits a
// moment for the release of every camera of their devices made before (the
// main window's), never for its own, and a camera of the window made after
// waits for theirs; let go of meanwhile, it opens nothing. What it opens
// with it holds itself (the backend by shared ownership): its thread can
// outlive the wizard.
#include "capture/cameradevice.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <opencv2/core.hpp>

#include <atomic>
#include <memory>
#include <optional>

class CameraBackend;
class CameraCapture;
class QTimer;

class CVCaptureThread : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReadIntervalMs = 100;
    // The full frame asked of both cameras, and their focus.
    static constexpr int FrameWidth = 2592;
    static constexpr int FrameHeight = 1944;
    static constexpr long Focus = 240;

    // pictureFolder: where the calibration pictures go; empty means the
    // calibration folder in the application-data folder.
    explicit CVCaptureThread(QString pictureFolder = QString());
    ~CVCaptureThread() override;

    QString pictureFolder() const { return m_folder; }

    // From the thread that made the worker, once its thread runs: lets go
    // of both cameras without waiting. The open not begun yet and the wait
    // before it are called off, the pictures asked for are skipped, and the
    // release is booked (a camera opened after it waits for it) and queued
    // behind the read under way; finished() follows it.
    void letGo();

signals:
    void finished();
    // Declared beside the bottom stream; the top camera is read but not shown.
    void Stream_Top_Frame(QImage frame);
    void Stream_Bottom_Frame(QImage frame);

public slots:
    void Init_Camera();
    void OpenCamara_Top();
    void ReadFrame_Top();
    void CloseCamara_Top();
    void TakingPictures_Top(int number);
    void OpenCamara_Bottom();
    void ReadFrame_Bottom();
    void CloseCamara_Bottom();
    void TakingPictures_Bottom(int number);
    // letGo() from the worker's own thread.
    void close();
    void process();
    // The wizard has taken the last streamed picture: the next may go.
    void Frame_Shown();

private:
    struct Camera {
        std::optional<CameraDeviceInfo> device;  // found as the worker was made
        std::optional<quint64> ticket;           // its place, until released
        QTimer *timer = nullptr;
        std::unique_ptr<CameraCapture> capture;
        cv::Mat frame;
    };

    void open(Camera &camera, bool top);
    void release(Camera &camera);
    void takePicture(Camera &camera, const QString &prefix, int number);
    void releaseAll();
    // The cameras' places end: released, or never opened.
    void endPlaces();

    QString m_folder;
    const std::shared_ptr<CameraBackend> m_backend;
    std::atomic<bool> m_letGo{false};
    Camera m_top;
    Camera m_bottom;
    bool m_frameOutstanding = false;
};

// A camera frame (8-bit BGR) as an upright RGB picture: a quarter turn
// clockwise. A null picture for an empty frame.
QImage calibrationPicture(const cv::Mat &frame);
