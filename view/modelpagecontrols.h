#pragma once
// The controls of the main window that a model load or export takes away
// while the mesh thread works, and gives back when it ends.
namespace Ui {
class MainWindow;
}

// Which of the edit buttons were enabled when a load or export began.
struct HeldEditButtons {
    bool palette = true;
    bool slice = true;
    bool redo = false;
    bool undo = false;
};

// The File actions (import, export, new scan, calibration) and the toolbar's
// Open, Save and Scan buttons.
void setModelFileControlsEnabled(Ui::MainWindow &ui, bool enabled);

// The view menu button, the texture switch and the information button.
void setModelViewToolsEnabled(Ui::MainWindow &ui, bool enabled);

// Disables the palette, slice, redo and undo buttons and tells which of them
// were enabled.
HeldEditButtons holdEditButtons(Ui::MainWindow &ui);

// Enables again the buttons that were enabled; the palette only when the
// model can take colour changes.
void releaseEditButtons(Ui::MainWindow &ui, const HeldEditButtons &held, bool paletteAllowed);

// Hides and disables the account pop-up when it is shown.
void closeAccountPopUp(Ui::MainWindow &ui);
