#pragma once
// The printer's warnings: page 0 ink cartridges fitted, page 1 scan module
// missing. Hidden until the reply handler opens one.
#include <QDialog>

class WarningDialog : public QDialog
{
    Q_OBJECT

public:
    WarningDialog(QWidget *parent, int page);

    int page() const { return m_page; }

private:
    int m_page;
};
