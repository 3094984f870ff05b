#pragma once
// The printer's warning box: page 0 tells that ink cartridges are fitted,
// page 1 that the scan module is missing. Frameless, dragged by its title
// strip; the link state machine shows and closes it, its button only hides
// it. It keeps its page for its whole life.
#include <QDialog>
#include <QPoint>

class QMovie;

namespace Ui {
class WarningDialog;
}

class WarningDialog : public QDialog
{
    Q_OBJECT

public:
    enum Page { InkPage = 0, ScanModulePage = 1 };

    WarningDialog(QWidget *parent, int page);
    ~WarningDialog() override;

    int page() const;
    // Closes the box like the OK button of the ink page. The scan-module page
    // has no OK button, so this is a plain member rather than a slot the form
    // would look for.
    void on_btn_ok_scan_clicked();

public slots:
    void on_btn_ok_ink_clicked();
    void on_btn_refresh_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::WarningDialog *ui;
    QMovie *inkMovie;
    QPoint dragOffset;
};
