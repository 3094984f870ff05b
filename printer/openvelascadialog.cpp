#include "printer/openvelascadialog.h"

OpenVelascaDialog::OpenVelascaDialog(QWidget *parent) : QDialog(parent) {}
