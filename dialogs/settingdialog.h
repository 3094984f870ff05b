#pragma once
// The general preferences: interface language and the 3D view's background
// colour. OK switches the installed catalogue and stores both.
#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QString>

class QColorDialog;

namespace Ui {
class SettingDialog;
}

class SettingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SettingDialog(QWidget *parent = nullptr);
    ~SettingDialog() override;

    void SetColor(const QColor &color);

    // Closing without OK (CANCEL, Escape) puts back the colour and language
    // last stored, so a cancelled choice is never saved by a later OK.
    void reject() override;

signals:
    void signalNewBGColor();

private slots:
    void on_btn_OK_clicked();
    void on_btn_Cancel_clicked();
    void on_btn_ColorDialog_clicked();
    void on_LanguageComboBox_activated(int index);
    void on_LanguageComboBox_activated(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void makeColorDialog();

    QColorDialog *colorDialog = nullptr;
    int selectedLanguage = 0;
    Ui::SettingDialog *ui;
    QPoint dragOffset;
    QColor bgColor;
    QColor storedColor;
    int storedLanguageRow = 0;
};
