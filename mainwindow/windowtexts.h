#pragma once
// The main window's texts that its form places at fixed sizes take the room
// the interface's language needs, once the window's texts are set: the
// palette's buttons share their row, the account panel's and the calibration
// panel's buttons and title grow into their panels, and the slice tool's
// hint grows down with its panel.
namespace Ui {
class MainWindow;
}

void fitWindowTexts(Ui::MainWindow &ui);
