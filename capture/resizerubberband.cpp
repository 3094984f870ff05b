#include "capture/resizerubberband.h"

#include <QDebug>

ResizeRubberBand::ResizeRubberBand(QWidget *parent) : QWidget(parent)
{
    registerCameraCropType();
}

void ResizeRubberBand::setFlagTB(int flag)
{
    qDebug() << "setFlagTB" << flag;
}

void ResizeRubberBand::setRegion1()
{
    qDebug() << "setRegion1";
}

void ResizeRubberBand::setRegion2()
{
    qDebug() << "setRegion2";
}

void ResizeRubberBand::setDefaultRegion1(QVariant)
{
    qDebug() << "setDefaultRegion1";
}

void ResizeRubberBand::setDefaultRegion2(QVariant)
{
    qDebug() << "setDefaultRegion2";
}

void ResizeRubberBand::setBand1DefaultValue(QVariant)
{
    qDebug() << "setBand1DefaultValue";
}

void ResizeRubberBand::setBand2DefaultValue(QVariant)
{
    qDebug() << "setBand2DefaultValue";
}

void ResizeRubberBand::resetRubberBand()
{
    qDebug() << "resetRubberBand";
}
