// The main window while the reconstruction runs: the stage reports of the
// driver, the progress bar, the polls that hand each result file to the view
// once it is whole, the end and error paths and the rotating hints. The scan
// session (scan/scansession.h) decides each step; the window shows it.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/logging.h"
#include "app/messages.h"
#include "app/settings.h"
#include "app/timers.h"
#include "scan/buildcloud.h"
#include "scan/scansession.h"
#include "scan/scanprogress.h"
#include "view/backgroundcolour.h"
#include "view/viewpresence.h"
#include "view/viewwidget.h"

#include <QMovie>
#include <QTimer>

#include <functional>

namespace {

// One second for the writer to let go of the file, then the file to the
// view and `shown` after it. The poll is disarmed before the pause: a
// session reset during it arms the poll again, and the old session's file
// is then not shown. A later result found during the pause is handed over
// first and is not covered by this one.
void handOver(MainWindow &w, qint32 &importFileType, ScanSession::Result which, std::function<void()> shown = {})
{
    ScanSession &session = w.session();
    const QString path = session.resultPath(which);
    session.disarmResult(which);
    afterPause(1000, &w, [&w, &session, &importFileType, which, path, shown]() {
        if (!session.stillToShow(which))
            return;
        importFileType = 2;
        emit w.signalLoadMesh_View(QFileInfo(path));
        if (shown)
            shown();
    });
}

}

void MainWindow::algoStage(int stage)
{
    qCDebug(lcScan) << "algoStage" << stage;
    m_session->setAlgoStage(stage);
}

void MainWindow::endBuildCloud(int stage)
{
    qCDebug(lcScan) << "endBuildCloud" << stage;
    m_session->cloudDone(stage);
}

void MainWindow::endBuild3D(int stage)
{
    qCDebug(lcScan) << "endBuild3D" << stage;
    m_session->meshDone(stage);
}

void MainWindow::whiteCloudStart()
{
    qCDebug(lcScan) << "whiteCloudStart";
    startIfIdle(m_session->timerWhiteCloud());
}

void MainWindow::onTimerProgress()
{
    const ScanSession::ProgressStep step = m_session->progressTick(buildCloud->progress());
    if (step.firstCoverGoes)
        ui->label_GreyLeft->hide();
    qCDebug(lcScan) << "progress" << step.percent;
    ui->label_Percentage->setText(step.text);
    const scanprogress::Cover cover = scanprogress::greyCover(step.percent);
    ui->label_GreyMiddle->setGeometry(cover.x, 0, cover.width, scanprogress::CoverHeight);
}

void MainWindow::checkWhiteCloud()
{
    // Only a preview when it is missing: the coloured cloud and the mesh
    // still come.
    if (m_session->pollResult(ScanSession::Result::WhiteCloud) != ScanSession::Found::Take)
        return;
    // The banner stays over the view.
    bringViewUp(ui->widget_View);
    ui->lb_CycleBanner->raise();
    ui->btn_CloseBanner->raise();
    handOver(*this, flag_importFileType, ScanSession::Result::WhiteCloud);
}

void MainWindow::checkColorCloud()
{
    qCDebug(lcScan) << "flag_checkColorCloud =" << m_session->flag_checkColorCloud();
    if (m_session->pollResult(ScanSession::Result::ColourCloud) != ScanSession::Found::Take)
        return;
    m_session->setHint(scanhints::Meshing, 5);
    handOver(*this, flag_importFileType, ScanSession::Result::ColourCloud);
}

void MainWindow::checkColorModel()
{
    qCDebug(lcScan) << "flag_checkColorModel =" << m_session->flag_checkColorModel();
    switch (m_session->pollResult(ScanSession::Result::Model)) {
    case ScanSession::Found::Nothing:
    case ScanSession::Found::PassedOver:
        return;
    case ScanSession::Found::Missing:
        // The mesh call reported success without its file: told as its
        // failure, whose box leads back to a new session.
        stopIfRunning(m_session->timerProgress());
        setErrorStringCloud(MsgQualityNotOptimalIndented);
        return;
    case ScanSession::Found::Take:
        break;
    }
    m_session->finishScan();
    qCDebug(lcScan) << "2 hours =" << m_session->elapsedScanhours();
    qCDebug(lcScan) << "2 mins =" << m_session->elapsedScanmins();
    qCDebug(lcScan) << "2 secs =" << m_session->elapsedScansecs();
    ui->label_GreyMiddle->hide();
    ui->label_GreyRight->hide();
    handOver(*this, flag_importFileType, ScanSession::Result::Model, [this]() {
        const QString background = backgroundLabelStyle(readBackgroundColour(HLVScanConfig));
        ui->label_ModelLoading->setStyleSheet(background);
        ui->label_Mode_bg->setStyleSheet(background);
        ui->groupBox_Mode_menu->setEnabled(false);
        ui->groupBox_Mode_menu->hide();
        flag_ViewMenu = false;
        // The loading animation over the lowered view until the load ends.
        modelPageBusy.start(*ui, *movieModelLoading);
        ui->stackedWidget->setCurrentIndex(2);
        modelFileInfo = QFileInfo(m_session->modelColorPath());
    });
}

void MainWindow::setErrorStringCloud(QString text)
{
    if (m_session->flag_Cancelling()) {
        // The stopped library reports a failure; the cancel itself is the answer.
        backtoMainWindow();
        return;
    }
    // A cause of the program's own stands beneath the message, in the same box.
    if (isMessageWithCause(text, MsgQualityNotOptimal) || isMessageWithCause(text, MsgQualityNotOptimalIndented))
        openBigErrorDialog(text);
    else
        openErrorDialog(text);
}

void MainWindow::showHint()
{
    const scanhints::Hint hint = m_session->nextHint();
    if (hint.shown)
        (hint.cloudPage ? ui->label_hint_cloud : ui->label_hint)->setText(tr(hint.text));
}

void MainWindow::modelHandleResults()
{
    qCDebug(lcScan) << "modelHandleResults";
}
