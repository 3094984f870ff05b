#pragma once
// "Things to Know": four animated tips on preparing an object, turning every
// 9000 ms until a page dot is clicked; "I GOT IT" stores the do-not-show box
// under "ScanTipNotShow".
#include <QDialog>
#include <QPoint>

#include <memory>

class MessageFit;
class QLabel;
class QMovie;
class QPushButton;
class QTimer;

namespace Ui {
class ScanTipDialog;
}

class ScanTipDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ScanTipDialog(QWidget *parent = nullptr);
    ~ScanTipDialog() override;

    static constexpr int CarouselIntervalMs = 9000;

    void initScanTip();
    void stopMovieTip();
    void run_Tip_01();
    void run_Tip_02();
    void run_Tip_03();
    void run_Tip_04();

public slots:
    void carouselTip();
    void setPage01();
    void on_pushButton_Tip_01_clicked();
    void on_pushButton_Tip_02_clicked();
    void on_pushButton_Tip_03_clicked();
    void on_pushButton_Tip_04_clicked();
    void on_pushButton_GotIt_clicked();
    void on_checkBox_NotShow_stateChanged(int state);
    void on_pushButton_closeTip_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showTip(int tip);
    void stopEverything();
    QPushButton *dot(int tip) const;

    Ui::ScanTipDialog *ui;
    std::unique_ptr<MessageFit> tipFit;
    QMovie *movies[4] = {};
    QTimer *carouselTimer;
    int carouselIndex = 0;
    bool flag_StopCarousel = true;
    bool flag_NotShow = false;
    QPoint dragOffset;
};
