#pragma once
// One of the four grips of a crop band: a small square on an edge of the
// crop rectangle that the user pulls. It tracks the pointer also while no
// button is pressed and tells the band of every press, move and release.
#include <QLabel>

class Griplabel_MAC : public QLabel
{
    Q_OBJECT

public:
    static constexpr int Size = 14;

    explicit Griplabel_MAC(QWidget *parent = nullptr);
    ~Griplabel_MAC() override;

    // The pointer's last position in the grip's own coordinates.
    int mouse_x = 0;
    int mouse_y = 0;
    // Between a press on this grip and the following release.
    bool pressed = false;
    // The grip's own place in the band, written by the band when it moves it.
    int lb_x = 0;
    int lb_y = 0;
    // The pointer in grip coordinates at the last press, written by the band.
    int press_x = 0;
    int press_y = 0;

signals:
    void Mouset_press();
    void Mouset_release();
    void Mouset_move();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
