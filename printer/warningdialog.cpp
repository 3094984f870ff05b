#include "printer/warningdialog.h"

WarningDialog::WarningDialog(QWidget *parent, int page) : QDialog(parent), m_page(page)
{
    hide();
}
