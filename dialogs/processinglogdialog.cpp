/*
 * Opens a log window on the text "ProcessingLog" and appends each line passed to addLog as a new
 * paragraph below.
 */
#include "dialogs/processinglogdialog.h"
#include "ui_processinglogdialog.h"

ProcessingLogDialog::ProcessingLogDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ProcessingLogDialog)
{
    ui->setupUi(this);
    ui->textEdit_LogContent->setText(QStringLiteral("ProcessingLog"));
}

ProcessingLogDialog::~ProcessingLogDialog()
{
    delete ui;
}

void ProcessingLogDialog::addLog(QString line)
{
    ui->textEdit_LogContent->append(line);
}
