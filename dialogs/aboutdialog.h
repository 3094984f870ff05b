#pragma once
// Help > About: logo, printer serial number, software and firmware versions,
// copyright line and web link. Built afresh for every opening.
#include <QDialog>
#include <QPoint>
#include <QString>

namespace Ui {
class AboutDialog;
}

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    void SetInfomation(const QString &serialNumber, const QString &firmwareVersion);

private slots:
    void on_btn_Close_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitRows();

    Ui::AboutDialog *ui;
    QPoint dragOffset;
    int formWidth = 0;
};
