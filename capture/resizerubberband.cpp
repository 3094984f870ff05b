/*
 * Turns drags on four grips into changes of a rubber band inside a container that stays put
 * meanwhile. A press stores the starting point and size, a move shifts the edge of the pressed
 * grip within the step rules, and the release stores the band in label pixels in releasedRegion.
 * Confirmation sends that stored region, so a drag counts only once it is released. cameraCropSize
 * is the copy the signals carry, and regions passed in from outside may overwrite it in between.
 */
#include "capture/resizerubberband.h"

#include "app/logging.h"
#include "capture/griplabel_mac.h"

#include <QDebug>
#include <QResizeEvent>
#include <QRubberBand>

ResizeRubberBand::ResizeRubberBand(QWidget *parent) : QWidget(parent)
{
    registerCameraCropType();
    setWindowFlags(Qt::SubWindow);
    // Band and grips are children of this widget, which deletes them with itself. The grips are
    // created after the band and so lie above it.
    rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    rubberBand->show();
    grip_Right = new Griplabel_MAC(this);
    grip_Down = new Griplabel_MAC(this);
    grip_Left = new Griplabel_MAC(this);
    grip_Top = new Griplabel_MAC(this);
    for (Griplabel_MAC *grip : {grip_Right, grip_Down, grip_Left, grip_Top}) {
        connect(grip, &Griplabel_MAC::Mouset_move, this, &ResizeRubberBand::ShowMousePos);
        connect(grip, &Griplabel_MAC::Mouset_press, this, &ResizeRubberBand::PressMouse);
        connect(grip, &Griplabel_MAC::Mouset_release, this, &ResizeRubberBand::ReleaesMouse);
    }
}

ResizeRubberBand::~ResizeRubberBand() = default;

void ResizeRubberBand::placeOverRegion(const QRect &labelRect)
{
    qCDebug(lcCamera) << "placeOverRegion" << labelRect;
    // The band goes back to the container's origin before the container is resized, because
    // resizeEvent() changes only its size and reads its position for the region. If the size stays
    // the same no resize event comes, so region and grips are also set directly.
    rubberBand->setGeometry(0, 0, labelRect.width(), labelRect.height());
    releasedRegion = CropRect{labelRect.x(), labelRect.y(), labelRect.width(), labelRect.height()};
    setGeometry(labelRect);
    setGripInitialPos();
}

QRect ResizeRubberBand::shownRegion() const
{
    return rubberBand->geometry().translated(pos());
}

QRect ResizeRubberBand::labelArea() const
{
    const QSize label = parentWidget() ? parentWidget()->size() : size();
    // The inverse of shownRegion(): with the container at (40, 30) in a 300 x 400 label, the area
    // starts at (-40, -30) and its bottom row is 369.
    return QRect(QPoint(0, 0), label).translated(-pos());
}

void ResizeRubberBand::moveGrip(Griplabel_MAC *grip, int x, int y)
{
    grip->move(x, y);
    // lb_x and lb_y must follow each move, since the next drag step is added to them.
    grip->lb_x = x;
    grip->lb_y = y;
}

void ResizeRubberBand::setGripInitialPos()
{
    const QRect r = rubberBand->geometry();
    const int x1 = r.x(), y1 = r.y(), w = r.width(), h = r.height();
    // Last column and row inside the band: at x 0 and width 100, x2 is 99, the right grip stands
    // at 92 and the left one at -6.
    const int x2 = x1 + w - 1, y2 = y1 + h - 1;
    moveGrip(grip_Right, x2 - 7, y1 + h / 2);
    moveGrip(grip_Down, x1 + w / 2, y2 - 7);
    moveGrip(grip_Left, x1 - 6, y1 + h / 2);
    moveGrip(grip_Top, x1 + w / 2, y1 - 6);
    init_right = x2 - 7;
    init_left = x1 - 6;
}

void ResizeRubberBand::resizeEvent(QResizeEvent *)
{
    rubberBand->resize(size());
    cameraCropSize.pos_x = x();
    cameraCropSize.pos_y = y();
    cameraCropSize.frame_width = rubberBand->width();
    cameraCropSize.frame_height = rubberBand->height();
    const QRect shown = shownRegion();
    releasedRegion = CropRect{shown.x(), shown.y(), shown.width(), shown.height()};
    // With flag_TB at 0 the region is updated but nobody is told.
    if (flag_TB == 1)
        emit signalSetImgRegion1(cameraCropSize);
    else if (flag_TB == 2)
        emit signalSetImgRegion2(cameraCropSize);
    setGripInitialPos();
}

void ResizeRubberBand::setFlagTB(int flag)
{
    flag_TB = flag;
}

void ResizeRubberBand::PressMouse()
{
    for (Griplabel_MAC *grip : {grip_Right, grip_Down, grip_Left, grip_Top})
        grip->raise();
    for (Griplabel_MAC *grip : {grip_Right, grip_Down, grip_Left, grip_Top}) {
        if (grip->pressed) {
            // Only the pressed grip takes a new press point; drag distances are measured from it.
            grip->press_x = grip->mouse_x;
            grip->press_y = grip->mouse_y;
        }
    }
    // The drag starts from the rectangle on the screen, whatever was released
    // or handed back before.
    start_wid = rubberBand->width();
    start_het = rubberBand->height();
}

void ResizeRubberBand::ShowMousePos()
{
    shrink_limit = flag_band == 1 ? 30 : 50;
    const QRect area = labelArea();

    if (grip_Right->pressed) {
        // The press point stays while lb_x and start_wid take over each accepted step, so dx adds
        // to the last accepted state. From grip 92 and width 100, a dx of -10 gives 82 and 90. A
        // refused step changes nothing.
        const int dx = grip_Right->mouse_x - grip_Right->press_x;
        const int nx = grip_Right->lb_x + dx;
        const QRect r = rubberBand->geometry();
        if (rightGripStepAllowed(nx, init_right, shrink_limit, start_wid + dx)) {
            moveGrip(grip_Right, nx, grip_Right->lb_y);
            rubberBand->setGeometry(r.x(), r.y(), start_wid + dx, r.height());
            start_wid = rubberBand->width();
        }
    }
    if (grip_Down->pressed) {
        const QRect r = rubberBand->geometry();
        // Unlike the side grips, the vertical ones apply whatever step the helper returns. It gets
        // the band's first and last row and the label's last row, all in container coordinates.
        const int dy = bottomEdgeStep(grip_Down->mouse_y - grip_Down->press_y, r.y(), r.y() + start_het - 1,
                                      area.bottom());
        moveGrip(grip_Down, grip_Down->lb_x, grip_Down->lb_y + dy);
        rubberBand->setGeometry(r.x(), r.y(), r.width(), start_het + dy);
        start_het = rubberBand->height();
    }
    if (grip_Left->pressed) {
        const int dx = grip_Left->mouse_x - grip_Left->press_x;
        const int nx = grip_Left->lb_x + dx;
        const QRect r = rubberBand->geometry();
        if (leftGripStepAllowed(nx, init_left, shrink_limit, start_wid - dx)) {
            moveGrip(grip_Left, nx, grip_Left->lb_y);
            // Moving x and width by opposite amounts keeps the right edge still: x 0 and width 100
            // with dx 10 become x 10 and width 90, both ending at column 99.
            rubberBand->setGeometry(r.x() + dx, r.y(), start_wid - dx, r.height());
            start_wid = rubberBand->width();
        }
    }
    if (grip_Top->pressed) {
        const QRect r = rubberBand->geometry();
        const int dy = topEdgeStep(grip_Top->mouse_y - grip_Top->press_y, r.y(), r.y() + start_het - 1, area.top());
        moveGrip(grip_Top, grip_Top->lb_x, grip_Top->lb_y + dy);
        // As on the left, the opposite edge stays where it is while the top moves.
        rubberBand->setGeometry(r.x(), r.y() + dy, r.width(), start_het - dy);
        start_het = rubberBand->height();
    }
}

void ResizeRubberBand::ReleaesMouse()
{
    // The band's offset in the container is kept as the shift and also added to the position: a
    // container at (40, 30) with the band at (10, 0) gives (50, 30). Grips and their side limits
    // are not placed anew here.
    const QPoint shift = rubberBand->pos();
    cameraCropSize.shift_x = shift.x();
    cameraCropSize.shift_y = shift.y();
    cameraCropSize.pos_x = x() + shift.x();
    cameraCropSize.pos_y = y() + shift.y();
    cameraCropSize.frame_width = rubberBand->width();
    cameraCropSize.frame_height = rubberBand->height();
    releasedRegion = cropRectOf(cameraCropSize);
    qCDebug(lcCamera) << "ReleaesMouse" << releasedRegion.x << releasedRegion.y << releasedRegion.width
             << releasedRegion.height;
}

void ResizeRubberBand::confirm(int band)
{
    // cameraCropSize may have been replaced by reseed() or handBack() since the release, so the
    // stored region is written into it before it is sent.
    setCropRect(cameraCropSize, releasedRegion);
    qCDebug(lcCamera).nospace() << "setRegion" << band << ", pos = " << releasedRegion.x << "," << releasedRegion.y
                       << ", frameSize = " << releasedRegion.width << "," << releasedRegion.height;
    if (band == 1)
        emit signalSetImgRegion1(cameraCropSize);
    else
        emit signalSetImgRegion2(cameraCropSize);
}

void ResizeRubberBand::setRegion1()
{
    confirm(1);
}

void ResizeRubberBand::setRegion2()
{
    confirm(2);
}

void ResizeRubberBand::reseed(const QVariant &region, const char *slotName)
{
    // Only the copy for the signals changes; the band on the screen and releasedRegion stay, and a
    // confirmation still sends the latter.
    cameraCropSize = cropFromVariant(region);
    qCDebug(lcCamera).nospace() << slotName << ", pos = " << cameraCropSize.pos_x << "," << cameraCropSize.pos_y
                       << ", frameSize = " << cameraCropSize.frame_width << "," << cameraCropSize.frame_height;
    setGripInitialPos();
}

void ResizeRubberBand::setDefaultRegion1(QVariant region)
{
    reseed(region, "setDefaultRegion1");
}

void ResizeRubberBand::setDefaultRegion2(QVariant region)
{
    reseed(region, "setDefaultRegion2");
}

void ResizeRubberBand::handBack(const QVariant &region)
{
    cameraCropSize = cropFromVariant(region);
    cameraCropSize.shift_x = 0;
    cameraCropSize.shift_y = 0;
    // Only the size of the region is used here: the band returns to the container's origin and the
    // container does not move. The grips follow afterwards, as they are placed from the band's
    // geometry.
    rubberBand->setGeometry(0, 0, cameraCropSize.frame_width, cameraCropSize.frame_height);
    setGripInitialPos();
}

void ResizeRubberBand::setBand1DefaultValue(QVariant region)
{
    flag_Band1Default = true;
    handBack(region);
}

void ResizeRubberBand::setBand2DefaultValue(QVariant region)
{
    flag_Band2Default = true;
    handBack(region);
}

void ResizeRubberBand::resetRubberBand()
{
    qCDebug(lcCamera) << "resetRubberBand";
    flag_Band1Default = false;
    flag_Band2Default = false;
    cameraCropSize.shift_x = 0;
    cameraCropSize.shift_y = 0;
    // The side limits stay 0 until the grips are next placed; band, grips and releasedRegion are
    // left as they are.
    init_right = 0;
    init_left = 0;
}
