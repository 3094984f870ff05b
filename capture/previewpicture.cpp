/*
 * Turns camera matrices into Qt pictures that own their pixels. Preview and capture share the same
 * format check and the same conversion and turn; the preview only shrinks the frame first. Input
 * that cannot be shown yields a null picture.
 */
#include "capture/previewpicture.h"

#include "capture/cropregion.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

QSize turnedPreviewSize(const QSize &frameSize, const QSize &box)
{
    if (frameSize.isEmpty() || box.isEmpty())
        return QSize();
    return frameSize.transposed().scaled(box, Qt::KeepAspectRatio);
}

namespace {

bool convertible(const cv::Mat &frame)
{
    const int channels = frame.channels();
    // The switch in turnedRgb() relies on this check, as its default case takes whatever is left
    // for three-channel BGR.
    return !frame.empty() && frame.depth() == CV_8U && (channels == 1 || channels == 3 || channels == 4);
}

// RGB, turned a quarter clockwise, as a picture of its own.
QImage turnedRgb(const cv::Mat &picture)
{
    cv::Mat rgb;
    switch (picture.channels()) {
    case 1:
        cv::cvtColor(picture, rgb, cv::COLOR_GRAY2RGB);
        break;
    case 4:
        cv::cvtColor(picture, rgb, cv::COLOR_BGRA2RGB);
        break;
    default:
        cv::cvtColor(picture, rgb, cv::COLOR_BGR2RGB);
        break;
    }
    cv::Mat turned;
    cv::rotate(rgb, turned, cv::ROTATE_90_CLOCKWISE);
    const QImage wrapped(turned.data, turned.cols, turned.rows, int(turned.step), QImage::Format_RGB888);
    // The wrapper only borrows the pixels of the local matrix, so they must be copied before it
    // goes.
    return wrapped.copy();
}

} // namespace

QImage turnedPreview(const cv::Mat &frame, const QSize &box)
{
    if (!convertible(frame))
        return QImage();
    const QSize target = turnedPreviewSize(QSize(frame.cols, frame.rows), box);
    if (target.isEmpty())
        return QImage();
    // In the unturned frame the target's width runs along the rows.
    cv::Mat small;
    // A 2592 x 1944 frame in a 300 x 400 box has the target 300 x 400, so it is shrunk to 400 x
    // 300 here and the turn makes it 300 x 400.
    cv::resize(frame, small, cv::Size(target.height(), target.width()), 0, 0, cv::INTER_AREA);
    return turnedRgb(small);
}

QImage capturePicture(const cv::Mat &frame)
{
    return convertible(frame) ? turnedRgb(frame) : QImage();
}

QImage closedPreview(const QSize &box)
{
    const QSize size = QSize(SensorPictureWidth, SensorPictureHeight).scaled(box, Qt::KeepAspectRatio);
    if (size.isEmpty())
        return QImage();
    QImage grey(size, QImage::Format_RGB888);
    grey.fill(QColor(240, 240, 240));
    return grey;
}
