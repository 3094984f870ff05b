#include "capture/setcameradialog.h"

#include <QDebug>

SetCameraDialog::SetCameraDialog(QWidget *parent) : QDialog(parent) {}

void SetCameraDialog::seletCam(int camera)
{
    qDebug() << (camera == 1 ? "set bottom camera" : "set top camera");
}

void SetCameraDialog::setIniFocalB()
{
    qDebug() << "setIniFocalB";
}

void SetCameraDialog::setIniFocalT()
{
    qDebug() << "setIniFocalT";
}

void SetCameraDialog::resetCameraDialog()
{
    qDebug() << "resetCameraDialog";
}
