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
// thread's started(). close() emits finished(), which lets the thread quit
// and the worker be deleted, releasing both cameras.
#include <QImage>
#include <QObject>
#include <QString>

#include <opencv2/core.hpp>

#include <memory>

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
    void close();
    void process();
    // The wizard has taken the last streamed picture: the next may go.
    void Frame_Shown();

private:
    struct Camera {
        QTimer *timer = nullptr;
        std::unique_ptr<CameraCapture> capture;
        cv::Mat frame;
    };

    void open(Camera &camera, bool top);
    void release(Camera &camera);
    void takePicture(Camera &camera, const QString &prefix, int number);

    QString m_folder;
    Camera m_top;
    Camera m_bottom;
    bool m_frameOutstanding = false;
};

// A camera frame (8-bit BGR) as an upright RGB picture: a quarter turn
// clockwise. A null picture for an empty frame.
QImage calibrationPicture(const cv::Mat &frame);
