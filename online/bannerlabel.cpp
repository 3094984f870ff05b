#include "online/bannerlabel.h"

#include <QMouseEvent>

BannerLabel::BannerLabel(QWidget *parent) : QLabel(parent) {}

void BannerLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release is the click; the label itself never sees it.
    event->accept();
    emit Clicked();
}
