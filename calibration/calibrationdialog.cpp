/*
 * Runs the printer calibration wizard as a state machine that the printer's replies move on. A
 * reply goes from the serial worker through Update_Status to Command_Process, which asks
 * wizardsteps for the next state, and Change_Status sets up that state's page, animation and
 * command. The end of a step's animation starts the longer work: the cameras for the preview, the
 * shot timer for the photographs. After the last shot a thread of its own computes the
 * calibration, and the outcome goes to the printer, whose next reply moves the wizard on. The
 * serial port and the cameras work in threads of their own.
 */
#include "calibration/calibrationdialog.h"
#include "ui_calibrationdialog.h"

#include "app/logging.h"
#include "app/messages.h"
#include "app/settings.h"
#include "calibration/chessboardcalibration.h"
#include "calibration/cvcapturethread.h"
#include "calibration/serialportthread.h"
#include "calibration/wizardsteps.h"
#include "capture/camerarelease.h"
#include "dialogs/framelessdialog.h"
#include "dialogs/textfit.h"
#include "printer/printerpace.h"
#include "printer/printerprotocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMovie>
#include <QSignalMapper>
#include <QThread>
#include <QTimer>

#include <memory>
#include <utility>

namespace ws = wizardsteps;

namespace {

// Only the look changes: the button stays enabled, and on_btn_Calibrate_clicked itself ignores
// clicks until the first camera frame has come.
const QString CalibrateDimmedStyle = QStringLiteral(
    "QPushButton{background-color: rgb(255, 255, 255);color: rgba(136, 68, 135, 0.3);border: none;}");
const QString CalibrateActiveStyle = QStringLiteral(
    "QPushButton{background-color: rgb(255, 255, 255);color: rgb(136, 68, 135);border: none;}"
    "QPushButton::hover {background-color: rgb(237, 237, 237);color: rgb(136, 68, 135);border: none;}"
    "QPushButton::pressed {background-color: rgb(136, 68, 135);color: rgb(255, 255, 255);border: none;}");

// One run of the calibration routine, kept apart from the wizard so that a
// wizard closed meanwhile leaves the run something to write into.
struct Computation {
    QString folder;
    CalibrationRecord values{};
    // Holds the bad-input result until the routine's own return value replaces it;
    // computationEnded takes 0 alone as success.
    int result = CalibrationBadInput;
};

}

// Both workers are wired up here, but neither thread starts here directly: entering WaitingForMode
// at the end starts the serial thread, and the cameras wait for the preview step.
CalibrationDialog::CalibrationDialog(QWidget *parent) : QDialog(parent), ui(new Ui::CalibrationDialog)
{
    ui->setupUi(this);
    frameless::setUp(this, ui->wTitle);
    ui->btn_Close->setFocusPolicy(Qt::NoFocus);
    // Started before any reply has come, so that printerSilent can also measure a printer that
    // never answers.
    m_sinceReply.start();

    m_folder = ws::pictureFolder(appDataFolder());
    qCDebug(lcCalibration) << "calibration pictures in" << m_folder;

    m_step01 = makeStepBar(QStringLiteral("step-01.gif"));
    m_step02 = makeStepBar(QStringLiteral("step-02.gif"));
    m_step03 = makeStepBar(QStringLiteral("step-03.gif"));
    m_step04 = makeStepBar(QStringLiteral("step-04.gif"));
    m_step05 = makeStepBar(QStringLiteral("step-05.gif"));
    m_stepDone = makeStepBar(QStringLiteral("step-done.gif"));
    m_panelHint = makeMovie(QStringLiteral("ic-go-to-panel.gif"));
    m_illustration01 = makeMovie(QStringLiteral("ic-diagram-step-01.gif"));
    m_illustration02 = makeMovie(QStringLiteral("ic-diagram-step-02.gif"));
    m_illustration03 = makeMovie(QStringLiteral("ic-diagram-step-03.gif"));
    m_illustrationDone = makeMovie(QStringLiteral("ic-diagram-step-done.gif"));
    m_illustrationFail = makeMovie(QStringLiteral("ic-diagram-step-fail.gif"));
    m_previewLoading = makeMovie(QStringLiteral("calibration_preview_loading.gif"));

    m_animationMapper = new QSignalMapper(this);
    const QList<QMovie *> bars{m_step01, m_step02, m_step03, m_step04, m_step05, m_stepDone};
    // A bar's place in the list plus one is the number Animation_Finished receives: m_step01 at
    // index 0 reports 1, m_stepDone at index 5 reports 6. Reordering the list changes which work
    // follows which animation.
    for (int i = 0; i < bars.size(); ++i) {
        connect(bars.at(i), &QMovie::finished, m_animationMapper, qOverload<>(&QSignalMapper::map));
        m_animationMapper->setMapping(bars.at(i), i + 1);
    }
    connect(m_animationMapper, &QSignalMapper::mappedInt, this, &CalibrationDialog::Animation_Finished);
    connect(this, &CalibrationDialog::Finish_Photograph, this, &CalibrationDialog::Process_Calibration);

    // The thread has no parent, so closing the wizard does not destroy it while it runs. The
    // worker's finished signal ends the thread, and the thread's own finished signal then deletes
    // the thread object.
    m_serialThread = new QThread;
    auto *serial = new SerialPortThread;
    serial->moveToThread(m_serialThread);
    connect(m_serialThread, &QThread::finished, m_serialThread, &QObject::deleteLater);
    connect(m_serialThread, &QThread::started, serial, &SerialPortThread::process);
    connect(serial, &SerialPortThread::finished, m_serialThread, &QThread::quit);
    connect(serial, &SerialPortThread::finished, serial, &QObject::deleteLater);
    connect(serial, &SerialPortThread::Send_Respond, this, &CalibrationDialog::Update_Status);
    connect(serial, &SerialPortThread::lost, this, &CalibrationDialog::endOnPrinterLoss);
    // The worker lives in the other thread, so commands are queued to it and emitting one does not
    // block the window.
    connect(this, &CalibrationDialog::ChangeCommand, serial, &SerialPortThread::ChangeCommand);
    connect(this, &CalibrationDialog::Close_Port, serial, &SerialPortThread::close);

    // The thread object goes once the thread has ended (Qt's ~QThread would
    // wait for a thread still finishing): nothing here waits for a camera.
    m_cameraThread = newCameraThread(QStringLiteral("calibration cameras"));
    auto *camera = new CVCaptureThread(m_folder);
    camera->moveToThread(m_cameraThread);
    connect(m_cameraThread, &QThread::started, camera, &CVCaptureThread::process);
    connect(camera, &CVCaptureThread::finished, camera, &QObject::deleteLater);
    connect(camera, &CVCaptureThread::finished, m_cameraThread, &QThread::quit);
    connect(camera, &CVCaptureThread::Stream_Bottom_Frame, this, &CalibrationDialog::Update_Frame);
    connect(this, &CalibrationDialog::Take_Bottom_Picture, camera, &CVCaptureThread::TakingPictures_Bottom);
    connect(this, &CalibrationDialog::Take_Top_Picture, camera, &CVCaptureThread::TakingPictures_Top);
    connect(this, &CalibrationDialog::Frame_Shown, camera, &CVCaptureThread::Frame_Shown);
    m_cameraWorker = camera;

    setWindowTitle(tr("Dialog"));
    ui->lb_title->setText(tr("Calibration"));
    ui->lb_5->setText(tr("Follow the instructions on the printer panel."));
    ui->lb_1->setText(tr("Remove any objects on the turntable."));
    ui->btn_Calibrate->setText(tr("CALIBRATE"));
    ui->lb_2->setText(tr("Check the preview screen shows the calibration board correctly and click CALIBRATE"));
    ui->lb_3->setText(tr("Calibrating, please wait 3-5 minutes."));
    ui->btn_retry->setText(tr("Try again"));
    ui->lb_4->setText(tr("Calibration failed, check everything is installed properly and try again."));
    ui->btn_CancelCalibration->setToolTip(tr("Cancel Calibration"));
    ui->lb_1->setWordWrap(true);
    ui->lb_2->setWordWrap(true);
    // A button that grows for its text takes the room from the instruction
    // beside it, whose lines then wrap short of it.
    textfit::fitLetters(this);
    textfit::fitRow({ui->btn_Calibrate});
    textfit::makeRoom(ui->lb_2, ui->btn_Calibrate, 12);
    textfit::fitRow({ui->btn_retry});
    textfit::makeRoom(ui->lb_4, ui->btn_retry, 12);

    // Comes last because entering the first state already emits a command and changes widgets: the
    // connections, movies and texts must be in place.
    m_state = ws::WaitingForMode;
    Change_Status(m_state);
}

CalibrationDialog::~CalibrationDialog()
{
    // Only asks the worker to close the port; the destructor does not wait for the serial thread,
    // which cleans up after itself.
    if (running(m_serialThread))
        emit Close_Port();
    if (m_cameraStarted) {
        letCamerasGo();
    } else {
        // Never started: nothing runs in the thread, and its worker has no
        // event loop to be deleted from.
        delete m_cameraWorker;
        delete m_cameraThread;
    }
    if (m_shotTimer) {
        m_shotTimer->stop();
        delete m_shotTimer;
    }
    // A computation still running is stopped at its next checkpoint and
    // waited for: it writes into the picture folder, and a thread still
    // running when the program ends takes the program down.
    if (m_computation) {
        HLVDLL_BREAK(true);
        m_computation->wait();
        // The cancel flag is shared beyond this wizard, so it is lowered again once the run has
        // ended; left up, it would cancel a later calibration.
        HLVDLL_BREAK(false);
    }
    delete ui;
}

QMovie *CalibrationDialog::makeMovie(const QString &name)
{
    return new QMovie(QStringLiteral(":/icon/picture/") + name, QByteArray(), this);
}

QMovie *CalibrationDialog::makeStepBar(const QString &name)
{
    // The speed is a percentage and never drops below normal: a pace factor of 0.1 gives 1000,
    // while a factor of 2 would give 50 and is raised to 100.
    QMovie *movie = makeMovie(name);
    // The steps are paced by these animations; the printer's pace factor
    // speeds them up with the rest of the printer road.
    movie->setSpeed(qMax(100, qRound(100.0 / printerpace::factor())));
    return movie;
}

// The guarded pointer turns null when the thread object is deleted, so a thread that has ended and
// gone counts as not running.
bool CalibrationDialog::running(const QPointer<QThread> &thread)
{
    return thread && thread->isRunning();
}

bool CalibrationDialog::serialWorkerRunning() const
{
    return running(m_serialThread);
}

bool CalibrationDialog::cameraWorkerRunning() const
{
    return running(m_cameraThread);
}

// The destruction of the camera thread object is the sign that the cameras are free. The callback
// is dropped if context dies first, and it is not called at all when no camera thread is left at
// the time of the call, so register it before the cameras are let go.
void CalibrationDialog::whenCamerasReleased(QObject *context, std::function<void()> released)
{
    if (m_cameraThread)
        connect(m_cameraThread, &QObject::destroyed, context, [released = std::move(released)] { released(); });
}

void CalibrationDialog::letCamerasGo()
{
    if (!m_cameraStarted || !m_cameraWorker)
        return;
    // The worker deletes itself once its thread has released the cameras.
    std::exchange(m_cameraWorker, nullptr)->letGo();
}

// Counts from the last reply, or from the opening of the wizard when none has come; the close
// button uses it to stop waiting for an answer.
bool CalibrationDialog::printerSilent() const
{
    return m_sinceReply.elapsed() >= printerpace::scaled(PrinterSilenceMs);
}

void CalibrationDialog::send(const QString &command)
{
    emit ChangeCommand(command);
}

bool CalibrationDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The title strip takes no clicks (the wizard stays where it opened);
    // it still paints.
    if (watched == ui->wTitle) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The base class handler is deliberately not called: QDialog would close on Escape and press the
// default button on Enter.
void CalibrationDialog::keyPressEvent(QKeyEvent *event)
{
    // No key leaves the wizard: the printer must be taken out of its
    // calibration mode first.
    qCDebug(lcCalibration) << "key" << event->key();
}

void CalibrationDialog::paintEvent(QPaintEvent *)
{
    frameless::paintOutline(this);
}

void CalibrationDialog::startStepBar(QMovie *bar)
{
    ui->lb_StatusBar->setMovie(bar);
    bar->start();
}

void CalibrationDialog::showStill(const QString &picture)
{
    m_still = QPixmap(picture);
    // Setting a pixmap replaces the movie the label showed, so the picture stands still while the
    // step bar runs; Animation_Finished puts a movie back.
    ui->lb_illustration->setPixmap(m_still);
}

// Carries out what entering a state requires. It does not set m_state: callers do that first, and
// call it once per change, since a repeated call would restart animations and send commands again.
void CalibrationDialog::Change_Status(int status)
{
    qCDebug(lcCalibration) << "Change_Status" << status;
    switch (status) {
    case ws::WaitingForMode:
        if (m_serialThread && !m_serialThread->isRunning())
            m_serialThread->start();
        ui->MainStackedWidget->setCurrentIndex(0);
        // The thread may still be starting; the command waits in the worker's event queue until it
        // can be handled.
        send(ws::CmdCalibrationPrepare);
        break;
    case ws::ClearTurntable:
        // Each attempt starts without the pictures of the one before, so shots of two runs cannot
        // mix in the folder.
        Delete_Folder(m_folder);
        // The next state is chosen from the result too, so a failure left from the last attempt
        // must not count in this one.
        m_result = 0;
        // A cancel left over from an earlier attempt (or an earlier wizard)
        // must not cancel this one.
        HLVDLL_BREAK(false);
        ui->lb_1->setText(tr("Clear the turn-table"));
        ui->MainStackedWidget->setCurrentIndex(0);
        showStill(QStringLiteral(":/icon/picture/ic-diagram-step-01_stop.png"));
        m_illustrationFail->stop();
        startStepBar(m_step01);
        break;
    case ws::Homing:
        ui->lb_1->setText(tr("Turn-table is homing, please wait..."));
        ui->MainStackedWidget->setCurrentIndex(0);
        showStill(QStringLiteral(":/icon/picture/ic-diagram-step-02_stop.png"));
        m_step01->stop();
        m_illustration01->stop();
        startStepBar(m_step02);
        break;
    case ws::PlaceBoard:
        ui->lb_1->setText(tr("Place the scan backboard & calibration board on the turn-table."));
        ui->MainStackedWidget->setCurrentIndex(0);
        showStill(QStringLiteral(":/icon/picture/ic-diagram-step-03_stop.png"));
        m_step02->stop();
        m_illustration02->stop();
        startStepBar(m_step03);
        break;
    case ws::Preview:
        // A later attempt's preview runs at once, and CALIBRATE may come
        // before the step's animation ends: the folder that the attempt's
        // first step removed must be there for the shots.
        QDir().mkpath(m_folder);
        ui->MainStackedWidget->setCurrentIndex(1);
        m_step03->stop();
        m_illustration03->stop();
        startStepBar(m_step04);
        ui->lb_CalibrationPreview->setMovie(m_previewLoading);
        // The running loading movie doubles as the mark that no frame has arrived yet:
        // Update_Frame stops it on the first one, and until then CALIBRATE does nothing.
        m_previewLoading->start();
        ui->btn_Calibrate->setStyleSheet(CalibrateDimmedStyle);
        break;
    case ws::Photographing:
        ui->MainStackedWidget->setCurrentIndex(2);
        m_step04->stop();
        startStepBar(m_step05);
        // Shooting does not begin here: the shot timer is created when the m_step05 animation
        // ends, which reports 5 to Animation_Finished.
        send(ws::CmdCalibrationFirstTurn);
        break;
    case ws::Completed:
        ui->lb_1->setText(tr("Calibration completed, you can remove the calibration board and start to scan."));
        ui->MainStackedWidget->setCurrentIndex(0);
        showStill(QStringLiteral(":/icon/picture/ic-diagram-step-done_stop.png"));
        m_illustration03->stop();
        m_step05->stop();
        startStepBar(m_stepDone);
        // The values come from computationEnded, which stores them before it tells the printer of
        // the success that leads here.
        Write_Calibration_Data();
        break;
    case ws::Failed:
        ui->MainStackedWidget->setCurrentIndex(3);
        m_still = QPixmap(QStringLiteral(":/icon/picture/ic-diagram-step-fail_stop.png"));
        m_illustration03->stop();
        ui->lb_illustration_fail->setMovie(m_illustrationFail);
        m_illustrationFail->start();
        m_step05->stop();
        break;
    default:
        break;
    }
}

// The number is the one the constructor mapped to each step bar, not a wizard state.
void CalibrationDialog::Animation_Finished(int status)
{
    qCDebug(lcCalibration) << "Animation_Finished" << status;
    // Nothing starts once the printer is lost, the cameras least of all.
    if (m_printerLost)
        return;
    const auto illustrate = [this](QMovie *illustration, bool restartHint) {
        ui->lb_illustration->setMovie(illustration);
        ui->lb_illustration_CheckPanel->setMovie(m_panelHint);
        illustration->start();
        // Calling start on a movie that already runs has no effect, so the hint is stopped first
        // to play again from its first frame.
        if (restartHint)
            m_panelHint->stop();
        m_panelHint->start();
    };
    switch (status) {
    case 1:
        illustrate(m_illustration01, false);
        break;
    case 2:
        illustrate(m_illustration02, true);
        break;
    case 3:
        illustrate(m_illustration03, true);
        break;
    case 4:
        QDir().mkpath(m_folder);
        // The cameras start once per wizard and keep running through later attempts. The flag also
        // tells the destructor whether the worker has to be let go or can be deleted directly.
        if (m_cameraThread && !m_cameraThread->isRunning() && !m_cameraStarted) {
            m_cameraStarted = true;
            m_cameraThread->start();
        }
        QCoreApplication::processEvents();
        ui->progressBar->setValue(0);
        break;
    case 5:
        m_shotCount = 0;
        ui->progressBar->setValue(0);
        // A timer left from an earlier attempt is replaced, so that two timers never take shots
        // side by side.
        if (m_shotTimer)
            delete m_shotTimer;
        m_shotTimer = new QTimer(this);
        connect(m_shotTimer, &QTimer::timeout, this, &CalibrationDialog::Take_Calibration_Images);
        m_shotTimer->start(printerpace::scaled(ws::ShotIntervalMs));
        break;
    case 6:
        illustrate(m_illustrationDone, true);
        break;
    default:
        break;
    }
}

void CalibrationDialog::Update_Status(QString respond)
{
    // Any reply proves the printer is there, whatever it says, so the silence clock restarts
    // before the text is interpreted.
    m_sinceReply.restart();
    const QStringList parts = respond.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    qCDebug(lcCalibration) << "Update_Status" << parts;
    m_printerCode = printerprotocol::wizardStatusCode(respond, m_printerCode);
    Command_Process();
}

// Runs only when a reply arrives. A new calibration result therefore changes the page with the
// next reply, not at the moment it is stored.
void CalibrationDialog::Command_Process()
{
    const int next = ws::nextState(m_state, m_printerCode, m_result);
    if (next == ws::CloseWizard) {
        qCDebug(lcCalibration) << "the printer left its calibration mode: closing";
        close();
        return;
    }
    // The printer may report the same status many times; returning here keeps a step's animation
    // and commands from starting over.
    if (next == m_state)
        return;
    m_state = next;
    Change_Status(m_state);
}

// The first frame after entering the preview only ends the loading animation and lights the
// button; the frames after it are drawn, on the preview page or the photographing page, whichever
// is open.
void CalibrationDialog::Update_Frame(QImage frame)
{
    if (m_previewLoading->state() == QMovie::Running) {
        m_previewLoading->stop();
        ui->btn_Calibrate->setStyleSheet(CalibrateActiveStyle);
    } else if (ui->MainStackedWidget->currentIndex() == 1 || ui->MainStackedWidget->currentIndex() == 2) {
        QLabel *label = ui->MainStackedWidget->currentIndex() == 1 ? ui->lb_CalibrationPreview : ui->lb_CurrentPreview;
        // Fits the frame into the label without distortion: a 1600 x 1200 frame in a 400 x 400
        // label becomes 400 x 300.
        m_preview = frame.scaled(label->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
        label->setPixmap(QPixmap::fromImage(m_preview));
    }
    // Sent for every frame, also one that was not drawn, so the camera worker hears back about
    // each.
    emit Frame_Shown();
}

void CalibrationDialog::on_btn_Calibrate_clicked()
{
    if (m_state != ws::Preview || m_previewLoading->state() == QMovie::Running)
        return;
    // The one step taken by the user and not by a reply. The state is set here so that the next
    // reply is judged from Photographing.
    m_state = ws::Photographing;
    Change_Status(m_state);
}

void CalibrationDialog::Take_Calibration_Images()
{
    // A tick while the turntable is busy is skipped without counting, so the same shot is tried
    // again at the next tick.
    if (m_printerCode == printerprotocol::StatusBusy)
        return;
    // Shots are numbered from 0, and the tick after the last one ends the series: with a ShotCount
    // of 3, ticks would take shots 0, 1 and 2, and the fourth would finish.
    if (m_shotCount > ws::ShotCount - 1) {
        ui->progressBar->setValue(100);
        m_shotTimer->stop();
        emit Finish_Photograph();
        return;
    }
    // Both cameras get the same number and are asked before the turn command goes out, so the two
    // pictures form one pair.
    emit Take_Top_Picture(m_shotCount);
    emit Take_Bottom_Picture(m_shotCount);
    send(ws::CmdCalibrationTurn);
    ++m_shotCount;
    ui->progressBar->setValue(ws::ProgressPerShot * m_shotCount);
}

void CalibrationDialog::Process_Calibration()
{
    qCDebug(lcCalibration) << "Process_Calibration....";
    // One run at a time: a second request while the thread works is dropped, since both would use
    // the same picture folder.
    if (m_computing)
        return;
    m_values.fill(0.0f);
    m_computing = true;
    auto run = std::make_shared<Computation>();
    run->folder = m_folder;
    // The lambda holds the shared run and not the wizard, so the values stay valid for the routine
    // even when the wizard is gone.
    QThread *thread = QThread::create([run]() {
        const QList<QByteArray> unused = QVector<QByteArray>(ws::ShotCount).toList();
        run->result = HLVDLL_CALIBRATION(run->folder, run->values, ws::PictureRows, ws::PictureColumns, unused, unused);
    });
    // With the wizard as context the result is handed over in its thread, after the computing has
    // ended, so no lock is needed; if the wizard is destroyed first, the call is dropped.
    connect(thread, &QThread::finished, this, [this, run]() { computationEnded(run->result, run->values); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_computation = thread;
    thread->start();
}

void CalibrationDialog::computationEnded(int result, const CalibrationRecord &values)
{
    m_computing = false;
    m_result = result;
    m_values = values;
    qCDebug(lcCalibration) << "calibration result" << result;
    // The page does not change here: the printer is told the outcome, and its reply takes the
    // wizard further through Command_Process.
    send(result == 0 ? ws::CmdCalibrationResultOk : ws::CmdCalibrationResultFail);
}

void CalibrationDialog::Write_Calibration_Data()
{
    send(printerprotocol::calibrationWriteCommand(m_values));
}

void CalibrationDialog::endOnPrinterLoss()
{
    if (m_printerLost)
        return;
    // Set before anything is stopped, so that an animation ending from now on starts no cameras or
    // shot timer, and a second loss signal does nothing.
    m_printerLost = true;
    qCDebug(lcCalibration) << "the printer is lost: the calibration ends in state" << m_state;
    // No answer can take the calibration further: nothing more is
    // photographed, computed, streamed or animated.
    if (m_shotTimer)
        m_shotTimer->stop();
    if (m_computing)
        HLVDLL_BREAK(true);
    letCamerasGo();
    // makeMovie gives each movie the wizard as parent, so this finds them all, step bars included.
    const QList<QMovie *> movies = findChildren<QMovie *>();
    for (QMovie *movie : movies)
        movie->stop();
    // The failure page, still, headed by the printer's message; Try again
    // has no printer to ask.
    ui->lb_illustration_fail->setPixmap(QPixmap(QStringLiteral(":/icon/picture/ic-diagram-step-fail_stop.png")));
    // Only the first line of the message fits the heading: section 0 to 0 of "A\nB" is "A".
    ui->lb_4->setText(MsgPrinterDisconnected.section(QLatin1Char('\n'), 0, 0));
    ui->btn_retry->hide();
    ui->MainStackedWidget->setCurrentIndex(3);
    emit printerLost();
}

void CalibrationDialog::on_btn_Close_clicked()
{
    // Closes at once only when no answer can be expected. Otherwise the printer is asked to
    // cancel, and the wizard closes when a reply makes nextState return CloseWizard.
    if (m_printerLost || !running(m_serialThread) || printerSilent()) {
        close();
        return;
    }
    if (ws::closeSendsCancel(m_printerCode))
        send(ws::CmdCalibrationCancel);
}

void CalibrationDialog::on_btn_retry_clicked()
{
    // Only asks the printer to prepare again; the failure page stays until a reply moves the state
    // on.
    send(ws::CmdCalibrationPrepare);
}

void CalibrationDialog::on_btn_CancelCalibration_clicked()
{
    // Raised before photographing is cut short, because Finish_Photograph starts the computation
    // at once and that run must find the flag set. It stays up until ClearTurntable lowers it, and
    // the run's result goes to the printer the usual way.
    HLVDLL_BREAK(true);
    if (m_shotTimer && m_shotTimer->isActive()) {
        m_shotTimer->stop();
        emit Finish_Photograph();
    }
}

bool CalibrationDialog::Delete_Folder(QString path)
{
    return ws::removeFolder(path);
}
