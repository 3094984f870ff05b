#pragma once
// The last steps shared by the start layout and the return to a new scan:
// model panels closed, loading pictures centred and animated.
class QMovie;
namespace Ui {
class MainWindow;
}

void showStartLook(Ui::MainWindow &form, QMovie *cameraLoading1, QMovie *cameraLoading2);
