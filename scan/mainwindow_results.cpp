// The main window while the reconstruction runs: the stage reports of the
// driver, the progress bar, the polls that hand each result file to the view
// once it is whole, the end and error paths and the rotating hints. The
// tables behind them are scan/scanprogress.h and scan/resultfile.h.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "app/settings.h"
#include "app/timers.h"
#include "scan/buildcloud.h"
#include "scan/resultfile.h"
#include "scan/scanprogress.h"
#include "view/backgroundcolour.h"
#include "view/viewwidget.h"

#include <QMovie>
#include <QTimer>

#include <functional>

namespace {

// The first call's results are due once it has reported success.
bool firstCallSucceeded(int stage)
{
    return stage == 2 || stage == 3 || stage == 4;
}

// The results come in the order white cloud (1), coloured cloud (2), mesh
// (3); a poll can still find an earlier one after a later one was taken (a
// quick reconstruction writes all three before the slower polls tick). The
// earlier one is then passed over: shown after it, it would cover the later
// result. True when `stage`'s result is passed over; its poll, when given,
// stops.
bool passedOver(const MainWindow &w, int stage, QTimer *timer, const QString &path)
{
    if (w.flag_loadStage <= stage)
        return false;
    qCDebug(lcScan) << "passed over, a later result is shown:" << path;
    stopIfRunning(timer);
    return true;
}

// One second for the writer to let go of the file, then the file to the
// view and `shown` after it. The arming flag is cleared before the pause: a
// session reset during it arms the poll again, and the old session's file
// is then not shown. A later result found during the pause is handed over
// first and is not covered by this one.
void handOver(MainWindow &w, bool &armed, const QString &path, int loadStage, std::function<void()> shown = {})
{
    armed = false;
    afterPause(1000, &w, [&w, &armed, path, loadStage, shown]() {
        if (armed) {
            qCDebug(lcScan) << "the session was reset; not shown:" << path;
            return;
        }
        if (passedOver(w, loadStage, nullptr, path))
            return;
        if (resultfile::inspect(path) != resultfile::State::Complete) {
            qCDebug(lcScan) << "no longer whole; not shown:" << path;
            return;
        }
        w.flag_importFileType = 2;
        emit w.signalLoadMesh_View(QFileInfo(path));
        if (shown)
            shown();
    });
}

}

void MainWindow::algoStage(int stage)
{
    qCDebug(lcScan) << "algoStage" << stage;
    flag_algostage = stage;
    progressLabelText = scanprogress::meshStage(stage) ? TextMeshing : TextGeneratingCloud;
}

void MainWindow::endBuildCloud(int stage)
{
    qCDebug(lcScan) << "endBuildCloud" << stage;
    flag_algostage = stage;
    startIfIdle(timerColorCloud);
}

void MainWindow::endBuild3D(int stage)
{
    qCDebug(lcScan) << "endBuild3D" << stage;
    flag_algostage = stage;
    startIfIdle(timerColorModel);
}

void MainWindow::whiteCloudStart()
{
    qCDebug(lcScan) << "whiteCloudStart";
    startIfIdle(timerWhiteCloud);
}

void MainWindow::onTimerProgress()
{
    const int percent = scanprogress::percent(flag_algostage, buildCloud->progress());
    if (!scanprogress::meshStage(flag_algostage) && flag_ProgressFirst) {
        ui->label_GreyLeft->hide();
        flag_ProgressFirst = false;
    }
    progressPercent = percent;
    qCDebug(lcScan) << "progress" << percent;
    progressText = progressLabelText + QString::number(percent) + TextPercent;
    ui->label_Percentage->setText(progressText);
    const scanprogress::Cover cover = scanprogress::greyCover(percent);
    ui->label_GreyMiddle->setGeometry(cover.x, 0, cover.width, scanprogress::CoverHeight);
}

void MainWindow::checkWhiteCloud()
{
    if (!flag_checkWhiteCloud) {
        flag_checkWhiteCloud = true;
        return;
    }
    switch (whiteCloudWatch.tick(finalCloudPath, firstCallSucceeded(flag_algostage))) {
    case resultfile::Watch::Verdict::Wait:
        return;
    case resultfile::Watch::Verdict::GiveUp:
        // Only a preview: the coloured cloud and the mesh still come.
        qCWarning(lcScan) << "the white cloud was not written:" << finalCloudPath;
        stopIfRunning(timerWhiteCloud);
        return;
    case resultfile::Watch::Verdict::Take:
        break;
    }
    if (passedOver(*this, 1, timerWhiteCloud, finalCloudPath))
        return;
    qCDebug(lcScan) << "checkWhiteCloud: found" << finalCloudPath;
    stopIfRunning(timerWhiteCloud);
    flag_loadStage = 1;
    // The banner stays over the view.
    ui->widget_View->raise();
    ui->lb_CycleBanner->raise();
    ui->btn_CloseBanner->raise();
    handOver(*this, flag_checkWhiteCloud, finalCloudPath, 1);
}

void MainWindow::checkColorCloud()
{
    qCDebug(lcScan) << "flag_checkColorCloud =" << flag_checkColorCloud;
    if (!flag_checkColorCloud) {
        flag_checkColorCloud = true;
        return;
    }
    switch (colorCloudWatch.tick(finalColorizedPath, firstCallSucceeded(flag_algostage))) {
    case resultfile::Watch::Verdict::Wait:
        return;
    case resultfile::Watch::Verdict::GiveUp:
        qCWarning(lcScan) << "the coloured cloud was not written:" << finalColorizedPath;
        stopIfRunning(timerColorCloud);
        return;
    case resultfile::Watch::Verdict::Take:
        break;
    }
    if (passedOver(*this, 2, timerColorCloud, finalColorizedPath))
        return;
    qCDebug(lcScan) << "checkColorCloud: found" << finalColorizedPath;
    stopIfRunning(timerColorCloud);
    // A white cloud found from now on would only be passed over.
    stopIfRunning(timerWhiteCloud);
    flag_loadStage = 2;
    hintPage = scanhints::Meshing;
    hintStep = 5;
    handOver(*this, flag_checkColorCloud, finalColorizedPath, 2);
}

void MainWindow::checkColorModel()
{
    qCDebug(lcScan) << "flag_checkColorModel =" << flag_checkColorModel;
    if (!flag_checkColorModel) {
        flag_checkColorModel = true;
        return;
    }
    switch (modelWatch.tick(modelColorPath, flag_algostage == 4)) {
    case resultfile::Watch::Verdict::Wait:
        return;
    case resultfile::Watch::Verdict::GiveUp:
        // The mesh call reported success without its file: told as its
        // failure, whose box leads back to a new session.
        qCWarning(lcScan) << "the mesh was not written:" << modelColorPath;
        stopIfRunning(timerColorModel);
        stopIfRunning(timerProgress);
        setErrorStringCloud(MsgQualityNotOptimalIndented);
        return;
    case resultfile::Watch::Verdict::Take:
        break;
    }
    qCDebug(lcScan) << "checkColorModel: found" << modelColorPath;
    stopIfRunning(timerHint);
    scanEndTime = QTime::currentTime();
    elapsedScanMs = scanprogress::elapsedMs(scanStartTime, scanEndTime);
    elapsedScanhours = elapsedScanMs / 3600000;
    elapsedScanmins = (elapsedScanMs / 60000) % 60;
    elapsedScansecs = (elapsedScanMs / 1000) % 60;
    qCDebug(lcScan) << "2 hours =" << elapsedScanhours;
    qCDebug(lcScan) << "2 mins =" << elapsedScanmins;
    qCDebug(lcScan) << "2 secs =" << elapsedScansecs;
    stopIfRunning(timerProgress);
    ui->label_GreyMiddle->hide();
    ui->label_GreyRight->hide();
    stopIfRunning(timerColorModel);
    flag_loadStage = 3;
    handOver(*this, flag_checkColorModel, modelColorPath, 3, [this]() {
        const QString background = backgroundLabelStyle(readBackgroundColour(HLVScanConfig));
        ui->label_ModelLoading->setStyleSheet(background);
        ui->label_Mode_bg->setStyleSheet(background);
        ui->groupBox_Mode_menu->setEnabled(false);
        ui->groupBox_Mode_menu->hide();
        flag_ViewMenu = false;
        // The loading animation over the lowered view until the load ends.
        modelPageBusy.start(*ui, *movieModelLoading);
        ui->stackedWidget->setCurrentIndex(2);
        modelFileInfo = QFileInfo(modelColorPath);
    });
}

void MainWindow::setErrorStringCloud(QString text)
{
    if (flag_Cancelling) {
        // The stopped library reports a failure; the cancel itself is the answer.
        backtoMainWindow();
        return;
    }
    if (text == MsgQualityNotOptimal || text == MsgQualityNotOptimalIndented)
        openBigErrorDialog(text);
    else
        openErrorDialog(text);
}

void MainWindow::showHint()
{
    const scanhints::Hint hint = scanhints::next(hintPage, hintStep);
    if (!hint.shown)
        return;
    (hint.cloudPage ? ui->label_hint_cloud : ui->label_hint)->setText(tr(hint.text));
    hintStep = hint.nextStep;
}

void MainWindow::modelHandleResults()
{
    qCDebug(lcScan) << "modelHandleResults";
}
