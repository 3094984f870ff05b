// The window's run-time look.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/language.h"
#include "app/logging.h"
#include "mainwindow/formapply.h"
#include "mainwindow/outlookstyle.h"
#include "view/viewpresence.h"

#include <QScrollBar>

// Runs at construction and again on a rescan, so it has to bring a used window back to its first
// page and base look. customLightSliderValue must be set before the call.
void MainWindow::uiOutlookSetting()
{
    qCDebug(lcApp) << "uiOutlookSetting";
    // Keeps the page that was showing before the return to page 0; the switch emits
    // currentChanged, which on_stackedWidget_currentChanged() handles.
    stackIndex = ui->stackedWidget->currentIndex();
    if (stackIndex != 0)
        ui->stackedWidget->setCurrentIndex(0);
    putViewAway(ui->widget_View);
    qCDebug(lcApp) << "LanguageIndex=" << LanguageIndex;

    // The e-mail box only displays the account's address.
    QTextEdit *email = ui->textEdit_email;
    email->setReadOnly(true);
    email->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    email->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    email->setWordWrapMode(QTextOption::WrapAnywhere);
    email->setContextMenuPolicy(Qt::NoContextMenu);
    // Has to follow setReadOnly(), which sets interaction flags of its own that still let the
    // mouse select text.
    email->setTextInteractionFlags(Qt::NoTextInteraction);
    email->viewport()->setCursor(Qt::ArrowCursor);

    formapply::applyStyleSheets(this, outlookstyle::styleTable(LanguageIndex));

    // Range first, so that a stored level outside it is clamped.
    QSlider *slider = ui->horizontalSlider_CustomLight;
    slider->setRange(outlookstyle::CustomLightMinimum, outlookstyle::CustomLightMaximum);
    slider->setValue(customLightSliderValue);
    slider->setSingleStep(outlookstyle::CustomLightStep);
    slider->setPageStep(outlookstyle::CustomLightStep);

    ui->label_GreyMiddle->setGeometry(outlookstyle::progressTrackGeometry());
    ui->pushButton_Start->setGeometry(outlookstyle::scanButtonGeometry(LanguageIndex));
}
