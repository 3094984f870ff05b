// The model page's background colour and the colour dialogs' custom colours.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/settings.h"
#include "view/backgroundcolour.h"

#include <QColorDialog>

// Reads the settings afresh, so a changed colour shows only after this is called again.
void MainWindow::setBGColor()
{
    qCDebug(lcView) << "setBGColor";
    ui->label_Mode_bg->setStyleSheet(backgroundLabelStyle(readBackgroundColour(HLVScanConfig)));
}

void MainWindow::setDefaultCustomColor()
{
    qCDebug(lcView) << "setDefaultCustomColor";
    auto readKey = [](const char *key) {
        const int value = HLVScanConfig ? readIntSetting(HLVScanConfig, QLatin1String(key), 140) : 140;
        // QColor accepts only 0 to 255: a stored 300 becomes 255 and -5 becomes 0.
        return qBound(0, value, 255);
    };
    const QColor background(readKey("BackgroundColorR"), readKey("BackgroundColorG"), readKey("BackgroundColorB"));
    // Created once and owned by the window, so repeated calls reuse the same dialog.
    if (!colorDialog)
        colorDialog = new QColorDialog(this);
    const QVector<QColor> colours = defaultCustomColours(background, QColorDialog::customCount());
    for (int i = 0; i < colours.size(); ++i)
        QColorDialog::setCustomColor(i, colours.at(i));
}
