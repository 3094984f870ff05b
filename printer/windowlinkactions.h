#pragma once
// The link state machine's actions on the main window: its port, timers,
// boxes and cameras.
#include "printer/linkmachine.h"

class MainWindow;
class QWidget;

namespace Ui {
class MainWindow;
}

class WindowLinkActions : public LinkActions
{
public:
    explicit WindowLinkActions(MainWindow *window) : w(window) {}

    void send(const QString &command) override;
    bool pause(int ms) override;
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
    void startTurnTable() override;
    void startCapture() override;
    void connectCustomLight() override;
    void enableCustomLight() override;
    void enableScanControls() override;
    void runCalibration() override;

private:
    MainWindow *w;
};

// Without a printer to talk to, or once the cameras are being opened, the
// camera loading pictures go.
void hideCameraLoading(Ui::MainWindow &form);

// Runs the calibration wizard modally, without a parent but kept above
// `owner`'s window, and destroys it when it has closed.
void runCalibrationWizard(QWidget *owner);
