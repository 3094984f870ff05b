#include "capture/griplabel_mac.h"

#include <QMouseEvent>

Griplabel_MAC::Griplabel_MAC(QWidget *parent) : QLabel(parent)
{
    resize(Size, Size);
    setMouseTracking(true);
    setFrameShape(QFrame::StyledPanel);
    setText(QString());
}

Griplabel_MAC::~Griplabel_MAC() = default;

void Griplabel_MAC::mousePressEvent(QMouseEvent *event)
{
    // The press position itself is where the drag starts, whether or not a
    // move came before it.
    mouse_x = event->pos().x();
    mouse_y = event->pos().y();
    pressed = true;
    emit Mouset_press();
}

void Griplabel_MAC::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
    emit Mouset_release();
}

void Griplabel_MAC::mouseMoveEvent(QMouseEvent *event)
{
    mouse_x = event->pos().x();
    mouse_y = event->pos().y();
    emit Mouset_move();
}
