/*
 * Gives tests direct references to a MainWindow's private members. A peek() overload wraps a
 * pointer, reference or unique_ptr in a small probe, and each accessor returns the member itself,
 * so a test can read it or assign to it. Nothing is copied or cached: a later read sees whatever
 * the window has stored since. The window must outlive the probe and every reference taken from
 * it.
 */
#pragma once
// The tests' look inside the main window: its private parts that the tests
// drive or check, by the names the window knows them. Only tests use it
// (MainWindow names it as a friend). The scan session is reached through
// MainWindow::session() (its own counters through support/sessionprobe.h),
// the camera pictures' parts through MainWindow::cameraPages(), and the
// window's named timers and mapper by name (support/windowparts.h).
#include "mainwindow/mainwindow.h"

#include <memory>

class MainWindowProbe
{
public:
    // Stores the pointer unchecked; a null one does no harm here, but an accessor must not be
    // called on it.
    explicit MainWindowProbe(MainWindow *w) : m_w(w) {}

    // Returns a reference to the pointer member, so a test can replace the object as well as use
    // it. Assigning a new pointer does not delete the old object. The accessors can be const and
    // still give write access, because const covers the probe's pointer and not the window behind
    // it.
    Ui::MainWindow *&ui() const { return m_w->ui; }
    LinkMachine *&linkMachine() const { return m_w->linkMachine; }
    PrinterLink *&printerLink() const { return m_w->printerLink; }
    SettingDialog *&settingDialog() const { return m_w->settingDialog; }
    ReferanceDialog_mac *&referanceDialog() const { return m_w->referanceDialog; }
    OpenVelascaDialog *&openVelascaDialog() const { return m_w->openVelascaDialog; }
    WarningDialog *&warningDialogInk() const { return m_w->warningDialogInk; }
    ScanTipDialog *&scanTipDialog() const { return m_w->scanTipDialog; }
    WarningDialog *&warningDialogModule() const { return m_w->warningDialogModule; }
    QColorDialog *&colorDialog() const { return m_w->colorDialog; }
    QSerialPort *&serial() const { return m_w->serial; }
    BuildCloud *&buildCloud() const { return m_w->buildCloud; }
    ErrorDialog *&errorDialog() const { return m_w->errorDialog; }
    MiddleErrorDialog *&middleErrorDialog() const { return m_w->middleErrorDialog; }
    BigErrorDialog *&bigErrorDialog() const { return m_w->bigErrorDialog; }
    QMovie *&movieCloudLoading() const { return m_w->movieCloudLoading; }
    QMovie *&movieModelLoading() const { return m_w->movieModelLoading; }
    LoginDialog *&autoLoginDialog() const { return m_w->autoLoginDialog; }
    // From here on many members are plain values: bind the result with auto & to follow later
    // changes, since plain auto takes a copy.
    QString &styleSheetText() const { return m_w->styleSheetText; }
    qint32 &customLightSliderValue() const { return m_w->customLightSliderValue; }
    qint32 &stackIndex() const { return m_w->stackIndex; }
    bool &flag_Texture() const { return m_w->flag_Texture; }
    qint32 &textureGlFlag() const { return m_w->textureGlFlag; }
    bool &flag_QCT() const { return m_w->flag_QCT; }
    qint32 &flag_importFileType() const { return m_w->flag_importFileType; }
    bool &flag_PrinterLostShown() const { return m_w->flag_PrinterLostShown; }
    // Assigning through an accessor changes the member alone; no other window code runs to act on
    // the new value.
    ModelPageBusy &modelPageBusy() const { return m_w->modelPageBusy; }
    qint32 &flag_connectUSB() const { return m_w->flag_connectUSB; }
    qint32 &scannerPID() const { return m_w->scannerPID; }
    qint32 &screenAvailHeight() const { return m_w->screenAvailHeight; }
    qint32 &screenAvailWidth() const { return m_w->screenAvailWidth; }
    qint32 &mainwindow_height() const { return m_w->mainwindow_height; }
    qint32 &mainwindow_width() const { return m_w->mainwindow_width; }
    qint32 &mainwindow_gold_height() const { return m_w->mainwindow_gold_height; }
    qint32 &mainwindow_gold_width() const { return m_w->mainwindow_gold_width; }
    QFileInfo &modelFileInfo() const { return m_w->modelFileInfo; }
    QString &cmdCustomLight() const { return m_w->cmdCustomLight; }
    // The list itself, so an append or clear changes the window's own data, and references to its
    // elements may not survive such a change.
    QList<QString> &historyNames() const { return m_w->historyNames; }
    QList<Color_Adjustments> &historyValues() const { return m_w->historyValues; }
    QList<QPixmap> &bannerImages() const { return m_w->bannerImages; }
    QList<QUrl> &bannerLinks() const { return m_w->bannerLinks; }
    qint32 &bannerIndex() const { return m_w->bannerIndex; }
    qint32 &historyIndex() const { return m_w->historyIndex; }

private:
    // Not owned: copying or destroying a probe leaves the window untouched.
    MainWindow *m_w;
};

// The probe is usually a temporary, but the references it returns point into the window, so
// peek(w).stackIndex() = 0 works and a kept reference outlasts the probe.
inline MainWindowProbe peek(MainWindow *w)
{
    return MainWindowProbe(w);
}

inline MainWindowProbe peek(MainWindow &w)
{
    return MainWindowProbe(&w);
}

// Borrows the window and leaves ownership with the unique_ptr; after a reset(), call peek() again.
inline MainWindowProbe peek(const std::unique_ptr<MainWindow> &w)
{
    return MainWindowProbe(w.get());
}
