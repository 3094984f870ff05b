#pragma once
// Settings > Preference: the background colour of the 3D view (the language
// page only shows the current language). The main window keeps one instance
// and runs it again on every use, so page and colour carry over.
#include <QColor>
#include <QDialog>
#include <QPoint>

class QColorDialog;
class QSettings;

namespace Ui {
class ReferanceDialog_mac;
}

// Second settings object on config.ini, made by the first preferences dialog.
extern QSettings *Ref_Settings;

class ReferanceDialog_mac : public QDialog
{
    Q_OBJECT

public:
    explicit ReferanceDialog_mac(QWidget *parent = nullptr);
    ~ReferanceDialog_mac() override;

    void SetColor(const QColor &color);

    // Closing without OK (CANCEL, Escape) puts back the colour last stored,
    // so a cancelled pick is never saved by a later OK.
    void reject() override;

signals:
    void signalNewBGColor_mac();

private slots:
    void on_btn_settingOK_clicked();
    void on_btn_settingCANCEL_clicked();
    void on_btn_ColorPlate_clicked();
    void on_cb_langComboBox_activated(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColorDialog *colorDialog = nullptr;
    int selectedLanguage = 0;
    Ui::ReferanceDialog_mac *ui;
    QColor bgColor;
    QColor storedColor;
    QPoint dragOffset;
};
