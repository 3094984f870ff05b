#pragma once
// A plain window with a text area that collects lines about the processing.
#include <QDialog>
#include <QString>

namespace Ui {
class ProcessingLogDialog;
}

class ProcessingLogDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProcessingLogDialog(QWidget *parent = nullptr);
    ~ProcessingLogDialog() override;

public slots:
    void addLog(QString line);

private:
    Ui::ProcessingLogDialog *ui;
};
