#pragma once
// The clickable banner picture: a label that reports every mouse-button
// release as a click.
#include <QLabel>

class BannerLabel : public QLabel
{
    Q_OBJECT

public:
    explicit BannerLabel(QWidget *parent = nullptr);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
