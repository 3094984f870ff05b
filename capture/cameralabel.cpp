/*
 * Paces the live preview by a small handshake: showPicture clears the shown flag and starts a
 * timer, paintEvent sets the flag again, and readyForPicture reads both. The crop flags are
 * separate from this and only trigger a signal when switched off.
 */
#include "capture/cameralabel.h"

#include "app/logging.h"

#include <QDebug>
#include <QPixmap>

CameraLabel::CameraLabel(QWidget *parent) : QLabel(parent)
{
    qCDebug(lcCamera) << "CameraLabel";
}

CameraLabel::~CameraLabel()
{
    qCDebug(lcCamera) << "~CameraLabel";
}

void CameraLabel::startClipCamera1(bool on)
{
    qCDebug(lcCamera) << "startClipCamera1" << on;
    flag_ClipImg1 = on;
    // Emitted on every switch-off, even when the flag was already off.
    if (!on)
        emit signalSetRegion1();
}

void CameraLabel::startClipCamera2(bool on)
{
    qCDebug(lcCamera) << "startClipCamera2" << on;
    flag_ClipImg2 = on;
    if (!on)
        emit signalSetRegion2();
}

void CameraLabel::resetCameraLabel()
{
    flag_ClipImg1 = false;
    flag_ClipImg2 = false;
}

bool CameraLabel::readyForPicture() const
{
    // The timer is invalid until the first picture is given.
    return !isVisible() || m_pictureShown || !m_pictureGiven.isValid() || m_pictureGiven.hasExpired(PictureHoldMs);
}

void CameraLabel::showPicture(const QImage &picture)
{
    setPixmap(QPixmap::fromImage(picture));
    m_pictureShown = false;
    m_pictureGiven.start();
}

void CameraLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    // Any repaint counts, not only one that a new picture caused.
    m_pictureShown = true;
}

// The picture is no control: its mouse events end here rather than reaching
// the camera page behind it.
void CameraLabel::mousePressEvent(QMouseEvent *) {}
void CameraLabel::mouseReleaseEvent(QMouseEvent *) {}
void CameraLabel::mouseMoveEvent(QMouseEvent *) {}
void CameraLabel::leaveEvent(QEvent *) {}
