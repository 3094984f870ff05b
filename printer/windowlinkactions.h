#pragma once
// The link state machine's actions on the main window: its port, timers,
// boxes and cameras. What may wait for the user (a modal box, the
// calibration wizard, the cameras' discovery with its boxes) runs from the
// event loop after the reply's handling, never inside it.
#include "printer/linkmachine.h"

#include <QTimer>

#include <functional>

class MainWindow;
class QWidget;
class WarningDialog;

namespace Ui {
class MainWindow;
}

class WindowLinkActions : public LinkActions
{
public:
    explicit WindowLinkActions(MainWindow *window);

    void send(const QString &command) override;
    void startTimer(Timer timer, int ms) override;
    void stopTimer(Timer timer) override;
    void startPoll(Poll poll) override;
    void stopPoll(Poll poll) override;
    void showWarning(Warning warning) override;
    void closeWarning(Warning warning) override;
    void showMessage(const QString &text) override;
    bool messageShown() override;
    void closeMessage() override;
    void backToStartLook() override;
    void scheduleScanTips(int ms) override;
    void calibrationRead(const QString &payload) override;
    void startCameras() override;
    void startCapture() override;
    void connectCustomLight() override;
    void enableCustomLight() override;
    void enableScanControls() override;
    void runCalibration() override;
    void printerSilent() override;
    void lightsFailed() override;

private:
    QTimer &timerOf(Timer timer) { return timer == Timer::Pause ? m_pause : m_reply; }
    void replyWaitEnded();
    // Runs `step` from the event loop, unless the window is gone by then.
    void later(std::function<void()> step);
    QTimer *pollTimer(Poll poll) const;
    // The calibration light is on: the calibration-done panel is prepared,
    // the cameras and the port close, the camera page shows and the wizard
    // runs. A printer the wizard loses ends the window's link as any loss
    // does, and the panel then stays away.
    static void runCalibrationEntry(MainWindow &w);
    WarningDialog *warningBox(Warning warning) const;

    MainWindow *w;
    QTimer m_pause;
    QTimer m_reply;
    // The wait for an answer as the machine asked for it, counted from when
    // its command left; how often its end was put off (for a command not
    // left yet, for bytes that had come and were not read yet); and a number
    // that changes whenever a wait begins or ends, so that a reply read at
    // the end of a wait shows whether it ended the wait.
    int m_replyWaitMs = 0;
    int m_replyWaitPutOff = 0;
    quint64 m_replyWait = 0;
};

// Without a printer to talk to, or once the cameras are being opened, the
// camera loading pictures go.
void hideCameraLoading(Ui::MainWindow &form);

// Without a printer to talk to, the scan controls that the cameras' start
// offered go back to their start look: SCAN hidden, the lights, qualities
// and camera buttons shown but off, the calibration off.
void withdrawScanControls(Ui::MainWindow &form);

// Runs the calibration wizard modally, without a parent but kept above
// `owner`'s window, and destroys it when it has closed. When the wizard
// loses the printer, `printerLost` runs from the event loop, while the wizard
// is still open. False when the wizard ended with the printer lost.
bool runCalibrationWizard(QWidget *owner, std::function<void()> printerLost = nullptr);
