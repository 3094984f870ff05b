#pragma once
// The controls of the main window that a model load or export takes away
// while the mesh thread works, and gives back when it ends.
class QMovie;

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

// The model page while the view's mesh thread reads or writes a model: the
// loading animation over the lowered view, the file controls and view tools
// off, the edit buttons held. It is the one owner of what was taken, so the
// end of the job gives back exactly that.
class ModelPageBusy
{
public:
    // Shows the loading animation over the lowered view and turns the file
    // controls and the view tools off.
    void start(Ui::MainWindow &ui, QMovie &loading);

    // Disables the palette, slice, redo and undo buttons and keeps which of
    // them were enabled. Separate from start() because an export first
    // closes the open panels through their own handlers.
    void holdEditButtons(Ui::MainWindow &ui);

    // The job ended and a model is shown: animation off, file controls, view
    // menu and information back, the texture switch for a coloured model,
    // and the edit buttons that were enabled (the palette only for a
    // coloured model). The view is placed and raised by the window.
    void giveBack(Ui::MainWindow &ui, QMovie &loading, bool coloured);

    // A load failed and no model is shown: animation off, opening, new scan
    // and calibration back; saving, the view tools and the edit buttons stay
    // off.
    void giveBackEmpty(Ui::MainWindow &ui, QMovie &loading);

    // A new scan session: the edit buttons' remembered states go back to
    // those of an empty model page.
    void forgetHeldButtons() { m_held = HeldEditButtons(); }

    bool isBusy() const { return m_busy; }
    const HeldEditButtons &held() const { return m_held; }

private:
    bool m_busy = false;
    HeldEditButtons m_held;
};

// Hides and disables the account pop-up when it is shown.
void closeAccountPopUp(Ui::MainWindow &ui);
