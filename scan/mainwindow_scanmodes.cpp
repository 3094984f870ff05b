// The main window's quality and environment light buttons, and the scan
// tips offered once the printer is known.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/settings.h"
#include "dialogs/scantipdialog.h"
#include "printer/linkmachine.h"
#include "scan/scanmodes.h"
#include "scan/scansession.h"

#include <QSettings>
#include <QTimer>

namespace {

void showChosen(std::initializer_list<QPushButton *> group, const QPushButton *chosen)
{
    for (QPushButton *b : group)
        b->setStyleSheet(b == chosen ? scanmodes::chosenButtonSheet() : scanmodes::unchosenButtonSheet());
}

// The quality goes to the savers and the reconstruction now, to the printer
// only as the turntable command when SCAN is pressed.
void chooseQuality(MainWindow &w, Ui::MainWindow &ui, int quality)
{
    QPushButton *buttons[scanmodes::Qualities]{ui.pushButton_Low, ui.pushButton_Medium, ui.pushButton_High};
    showChosen({ui.pushButton_Low, ui.pushButton_Medium, ui.pushButton_High}, buttons[quality]);
    w.session().setQualityMode(quality);
    qCDebug(lcScan) << "qualityMode = " << quality;
    emit w.signalSetQualityMode(quality);
    emit w.signalCloudDoWork(quality);
}

// The light command follows from the reply state machine once the printer
// says it is ready.
void chooseLight(MainWindow &w, Ui::MainWindow &ui, QTimer *statusPoll, LinkMachine &link, int mode)
{
    if (statusPoll->isActive())
        statusPoll->stop();
    QPushButton *buttons[scanmodes::EnvironmentButtons]{ui.pushButton_Auto, ui.pushButton_Dark, ui.pushButton_Normal,
                                                         ui.pushButton_Bright};
    showChosen({ui.pushButton_Auto, ui.pushButton_Dark, ui.pushButton_Normal, ui.pushButton_Bright}, buttons[mode]);
    const scanmodes::EnvironmentChoice choice = scanmodes::environmentChoice(mode);
    // The slider shows the button's level without asking for a custom light;
    // the state machine connects it again when the light command goes out.
    QObject::disconnect(ui.horizontalSlider_CustomLight, &QSlider::valueChanged, &w, &MainWindow::setCustomLight);
    ui.horizontalSlider_CustomLight->setValue(choice.sliderLevel);
    w.session().setEnvironmentMode(mode);
    qCDebug(lcScan) << "environmentMode = " << mode;
    link.requestLight(choice.replyState);
}

}

// The quality buttons.
void MainWindow::on_pushButton_Low_clicked() { chooseQuality(*this, *ui, 0); }
void MainWindow::on_pushButton_Medium_clicked() { chooseQuality(*this, *ui, 1); }
void MainWindow::on_pushButton_High_clicked() { chooseQuality(*this, *ui, 2); }

// The environment light buttons.
void MainWindow::on_pushButton_Auto_clicked() { chooseLight(*this, *ui, timerCheckStatus5s, *linkMachine, 0); }
void MainWindow::on_pushButton_Dark_clicked() { chooseLight(*this, *ui, timerCheckStatus5s, *linkMachine, 1); }
void MainWindow::on_pushButton_Normal_clicked() { chooseLight(*this, *ui, timerCheckStatus5s, *linkMachine, 2); }
void MainWindow::on_pushButton_Bright_clicked() { chooseLight(*this, *ui, timerCheckStatus5s, *linkMachine, 3); }

// The panel's own environment, quality and second scan buttons stay hidden.
void MainWindow::on_pushButton_Environment_clicked() {}
void MainWindow::on_pushButton_Quality_clicked() {}
void MainWindow::on_pushButton_Scan2_clicked() {}

void MainWindow::showScanTip()
{
    qCDebug(lcScan) << "showScanTip";
    if (!HLVScanConfig)
        return;
    if (!HLVScanConfig->contains(QStringLiteral("ScanTipNotShow")))
        HLVScanConfig->setValue(QStringLiteral("ScanTipNotShow"), 0);
    if (readIntSetting(HLVScanConfig, QStringLiteral("ScanTipNotShow"), 0) != 0)
        return;
    if (scanTipDialog)
        scanTipDialog->show();
}

void MainWindow::showScanTip1()
{
    QTimer::singleShot(1000, this, &MainWindow::showScanTip);
}
