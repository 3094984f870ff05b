#pragma once
// The picture a camera preview shows: the frame turned a quarter clockwise
// (the cameras lie on their side) and fitted into the preview label.
#include <QImage>
#include <QSize>

namespace cv {
class Mat;
}

// The size of a frame of frameSize, turned a quarter, fitted into box with
// its aspect kept (as QSize::scaled with Qt::KeepAspectRatio); empty when
// either size is empty.
QSize turnedPreviewSize(const QSize &frameSize, const QSize &box);

// The frame (8-bit BGR, grey or BGRA) turned a quarter clockwise, smoothly
// scaled to turnedPreviewSize and converted to 24-bit RGB. Scaling comes
// before the turn, so a full-size frame costs a fraction of a full-size
// turn. A null picture when the frame or the box is empty.
QImage turnedPreview(const cv::Mat &frame, const QSize &box);

// The capture picture of a scan: the whole frame (8-bit BGR, grey or BGRA)
// turned a quarter clockwise as 24-bit RGB, 1944 x 2592 for a 2592 x 1944
// frame. A null picture when the frame is empty or of another kind.
QImage capturePicture(const cv::Mat &frame);

// A plain grey picture of the turned full-size frame's shape, fitted into
// box: what a preview shows while its camera is closed.
QImage closedPreview(const QSize &box);
