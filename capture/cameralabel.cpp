#include "capture/cameralabel.h"

#include <QDebug>

CameraLabel::CameraLabel(QWidget *parent) : QLabel(parent)
{
    qDebug() << "CameraLabel flag_ClipImg1=" << flag_ClipImg1;
    qDebug() << "CameraLabel flag_ClipImg2=" << flag_ClipImg2;
}
