#pragma once
// The program's only main window: the hub on which every subsystem hangs its
// work. Its member functions live with the subsystem they serve (printer/,
// capture/, scan/, view/, online/); this file declares the whole class.
#include "capture/cameracrop.h"
#include "printer/printerport.h"
#include "printer/sessionrestart.h"
#include "scan/scansession.h"
#include "view/color_adjustments.h"
#include "view/modelpagecontrols.h"
#include "view/shownmodel.h"

#include <QFileInfo>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QSerialPort>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVariant>

class QColorDialog;
class QMovie;
class QSignalMapper;
class QTimer;

class BigErrorDialog;
class BuildCloud;
class CameraPages;
class ErrorDialog;
class LinkActions;
class LinkMachine;
class LoginDialog;
class MiddleErrorDialog;
class OpenVelascaDialog;
class PrinterLink;
class ReferanceDialog_mac;

class ScanTipDialog;
class SettingDialog;
class WarningDialog;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

signals:
    void signalSeletCam1(int);
    void signalSeletCam2(int);
    void signalCloudDoWork(int);
    void signalClearCloudMesh();
    void signalShowModel();
    void signalSaveTopImg(QImage);
    void signalSaveBottomImg(QImage);
    void signalCheckWhiteTimer();
    void signalSetDefaultRegion1(QVariant);
    void signalSetDefaultRegion2(QVariant);
    void signalSetRegionB(QVariant);
    void signalSetRegionT(QVariant);
    void signalModelStart_1();
    void signalModelStart_2();
    void signalSetErrorString(QString);
    void signalSetBigErrorString(QString);
    void signalSetMiddleErrorString(QString);
    void signalResetBuildCloud();
    void signalResetCameraLabel();
    void signalResetSaveImgB();
    void signalResetSaveImgT();
    void signalResetCameraDialog();
    void signalStopAlgorithm();
    void signalSetDefaultRegionT(QVariant);
    void signalSetDefaultRegionB(QVariant);
    void signalSetNewSaveImg(bool);
    void signalSetQualityMode(int);
    void signalSetCalibrationPara(QString);
    void signalExportMesh(QFileInfo);
    void signalLoadMesh_View(QFileInfo);
    void signalAddLog(QString);
    void signalSetPage01();
    void signalOpenQCT(bool);
    void signalSetFlagTB(int);
    void signalSetBand1DefaultValue(QVariant);
    void signalSetBand2DefaultValue(QVariant);
    void signalResetRubberBand();

public slots:
    // Application core (mainwindow/).
    void ChangeIconStatus();
    void openErrorDialog(QString text);
    void openBigErrorDialog(QString text);
    void openMiddleErrorDialog(QString text);
    void openBigErrorString();
    void on_actionAbout_Velasca_Vexa_triggered();
    void on_actionPreference_triggered();
    void on_actionThings_to_Know_triggered();
    void on_stackedWidget_currentChanged(int index);

    // Printer link and calibration (printer/).
    void handle_USB_Error(QSerialPort::SerialPortError error);
    void reconnectUSB();
    void reconnectUSB_R();
    void backtoMainWindow();
    bool CheckModelStatus();
    void slotDeviceRemoved(uint type, const QString &name);
    void slotStartInit();
    void CalibDone();
    void setCustomLight();
    void exchangeToVelasca();
    void on_btn_ForQCT_clicked();
    void on_actionCalibration_triggered();
    void on_pushButton_BackToMain_clicked();

    // Camera capture and scan workflow (capture/, scan/).
    void catchFrameT();
    void catchFrameB();
    void seletCam1();
    void seletCam2();
    void setWebcam();
    void resetWebcam();
    void modelHandleResults();
    void endBuild3D(int result);
    void endBuildCloud(int result);
    void whiteCloudStart();
    void setImgRegion1(cameracrop region);
    void setImgRegion2(cameracrop region);
    void saveImgFailed(QString message);
    void checkWhiteCloud();
    void checkColorCloud();
    void checkColorModel();
    void reNewSaveImg();
    void reNewBuildCloud();
    void reNewResizeRubberBand();
    void onTimerProgress();
    void algoStage(int stage);
    void setErrorStringCloud(QString text);
    void showHint();
    void showScanTip();
    void showScanTip1();
    void on_pushButton_Start_clicked();
    void on_pushButton_Low_clicked();
    void on_pushButton_Medium_clicked();
    void on_pushButton_High_clicked();
    void on_pushButton_Auto_clicked();
    void on_pushButton_Dark_clicked();
    void on_pushButton_Normal_clicked();
    void on_pushButton_Bright_clicked();
    void on_pushButton_Scan2_clicked();
    void on_pushButton_CutImg1_clicked();
    void on_pushButton_CutImg2_clicked();
    void on_pushButton_Environment_clicked();
    void on_pushButton_Quality_clicked();
    void on_actionNew_Scan_triggered();
    void on_pushButton_ToolBar_Scan_clicked();
    void on_pushButton_CancelProgress_clicked();

    // 3D view and model editing (view/).
    void setBGColor();
    void loadMesh_failed(int code);
    void exportMesh_failed(int code);
    void updateGL_View();
    void updateGL_View_Texture();
    void movieStop_View();
    void slice_function(int count);
    void slice_function_Mac();
    void slice_hint();
    void Change_Model_View(int view);
    void ResetModelView();
    void Palette(int brightness, int contrast, int saturation);
    void EditModelInfo();
    void on_actionImport_Mesh_triggered();
    void on_pushButton_Texture_clicked();
    void on_actionExport_Mesh_triggered();
    void on_pushButton_ViewHover_clicked();
    void on_pushButton_Info_clicked();
    void on_pushButton_ToolBar_Save_clicked();
    void on_pushButton_ToolBar_Open_clicked();
    void on_btn_palette_clicked();
    void on_slider_saturation_sliderReleased();
    void on_slider_contrast_sliderReleased();
    void on_slider_brightness_sliderReleased();
    void on_slider_brightness_valueChanged(int value);
    void on_slider_contrast_valueChanged(int value);
    void on_slider_saturation_valueChanged(int value);
    void on_btn_Slice_clicked();
    void on_btn_Undo_clicked();
    void on_btn_Redo_clicked();
    void on_btn_Slice_Confirm_clicked();
    void on_btn_Slice_Invert_clicked();
    void on_btn_palette_OK_clicked();
    void on_btn_palette_reset_clicked();
    void on_btn_palette_cancel_clicked();
    void on_slider_brightness_sliderMoved(int value);
    void on_slider_contrast_sliderMoved(int value);
    void on_slider_saturation_sliderMoved(int value);

    // Online services (online/).
    void CloseForUpdate();
    void UpdateUserInfo();
    void OpenLoginDialog();
    void InitCycleBanner();
    void ShowCycleBanner();
    void OpenLink();
    void CloseCycleBanner();
    void on_actionCheck_for_Update_triggered();
    void on_btn_login_clicked();
    void on_btn_user_clicked();
    void on_btn_logout_clicked();
    void on_btn_CloseBanner_clicked();

public:
    // Printer link (printer/).
    void readFWData();
    void startTurnTable();
    void checkStatus();
    void setUSB();
    void openUSB();
    void closeUSB();
    void startInit();

    // Camera capture and scan workflow (capture/, scan/).
    void catchFrameT_Temp();
    void catchFrameB_Temp();
    void saveFrame();
    void setWebcam_Temp();
    void setWebcamPropB();
    void setWebcamPropT();
    void setWebcamPropB_Temp();
    void setWebcamPropT_Temp();
    void closeWebcam();
    void findWebcamPIDVID();
    void enableAfterOpenCam();
    void setDefaultRegionTB();
    void scanDoWork();
    void deleteImgDir();
    void setImgDir();
    void stopAllTimer();
    void reSetParameter();
    void showCloud();
    void saveImgDone();
    // Ends a capture whose camera stopped delivering pictures: the message,
    // then a new session.
    void endCaptureOnCameraFault(const QString &text);
    // Ends a capture with a picture that could not be saved (a full disk),
    // or with `message` for another file of the capture's (the angle file):
    // the message, then a new session.
    void endCaptureOnSaveFault(const QString &message = QString());
    // A capture read came back, or the turn is over: the picture to its
    // saver and its preview shown, and the capture's end acted on.
    void takeCaptureStep(const ScanSession::CaptureStep &step);
    // Ends a capture whose pictures leave too much of the turn uncovered, or
    // whose turn's start is not known: `text`, then a new session.
    void endCaptureOnGaps(const QString &text);
    void connectBuildCloud();
    void connectSaveImg();

    // 3D view (view/).
    void setDefaultCustomColor();

    // Layout, styling, visibility and texts (mainwindow/).
    void uiDefaultSetting();
    void uiOutlookSetting();
    void uiRescanSetting();
    void uiEnableVisible();
    void Set_ToolTips();

    // The constructor's three rounds of standing connections and its menu bar.
    void connectBeforeScanStart();
    void connectViewButtonsAndSlice();
    void connectPaletteSteps();
    void buildMenuBarWidget();

    // Ends the process after a hand-over (downloaded installer, sibling
    // program): closes the window, then ends at once with the status.
    void closeAndEndProcess(int status = 1);

    // The scan session: cameras, capture, results, working folder, progress
    // (scan/scansession.h). The window's scan and capture members hand their
    // work to it.
    ScanSession &session() const { return *m_session; }
    // The camera pictures' crop bands and loading animations and the camera
    // settings dialog (capture/camerapages.h).
    CameraPages &cameraPages() const { return *m_cameraPages; }

private:
    // What the printer link does to the window reaches its parts directly;
    // the tests look inside through their probe (tests/support/windowprobe.h).
    friend class WindowLinkActions;
    friend class MainWindowProbe;

    // The members below are shared by the handlers of every subsystem.
    ScanSession *m_session = nullptr;
    CameraPages *m_cameraPages = nullptr;
    QSerialPort *serial = nullptr;
    // Reads the port into replies and writes commands (printer/printerlink.h);
    // the reply state machine, which owns the link's state, and what it does
    // to the window.
    PrinterLink *printerLink = nullptr;
    LinkMachine *linkMachine = nullptr;
    LinkActions *linkActions = nullptr;
    BuildCloud *buildCloud = nullptr;
    ErrorDialog *errorDialog = nullptr;
    MiddleErrorDialog *middleErrorDialog = nullptr;
    BigErrorDialog *bigErrorDialog = nullptr;
    QColorDialog *colorDialog = nullptr;
    ScanTipDialog *scanTipDialog = nullptr;
    LoginDialog *autoLoginDialog = nullptr;
    SettingDialog *settingDialog = nullptr;
    ReferanceDialog_mac *referanceDialog = nullptr;
    OpenVelascaDialog *openVelascaDialog = nullptr;
    QSignalMapper *viewMapper = nullptr;
    QMovie *movieCloudLoading = nullptr;
    QMovie *movieModelLoading = nullptr;
    QString styleSheetText;
    QString styleSheetOne;
    QString styleSheetThree;
    WarningDialog *warningDialogInk = nullptr;
    WarningDialog *warningDialogModule = nullptr;
    Ui::MainWindow *ui = nullptr;
    QPoint dragPosition;
    SerialSettings currentSettings;
    qint32 checkStatusInterval = 2000;
    qint32 customLightSliderValue = 8000;
    qint32 stackIndex = 0;
    bool flag_Texture = false;
    qint32 textureGlFlag = 3;
    bool flag_ViewMenu = false;
    bool flag_QCT = false;
    bool flag_ExtendedTurn = false;
    bool flag_Shown = false;
    qint32 flag_importFileType = 0;
    qint32 viewResizeStep = 0;
    // The model shown when the running import began, for a failed import.
    ShownModel modelBeforeImport;
    bool flag_PrinterLostShown = false;
    // The model page while a load or export runs, and which edit buttons
    // were enabled when it began.
    ModelPageBusy modelPageBusy;
    bool flag_USB_Dead = false;
    qint32 flag_connectUSB = 0;
    qint32 scannerPID = 0;
    qint32 screenAvailHeight = 768;
    qint32 screenAvailWidth = 1366;
    qint32 mainwindow_height = 768;
    qint32 mainwindow_width = 1366;
    qint32 mainwindow_gold_height = 768;
    qint32 mainwindow_gold_width = 1366;
    float groupBox_Camera_a = 1.0f;
    float groupBox_Camera_b = 1.0f;
    float groupBox_Camera_c = 1.0f;
    QTimer *timerCheckStatus = nullptr;
    QTimer *timerCheckStatus5s = nullptr;
    QTimer *timerStartInit = nullptr;
    QTimer *timerBanner = nullptr;
    QTimer *timerBannerClose = nullptr; // shows the banner's close button; made by the first banner
    QString portDescription;
    QString portManufacturer;
    QString portSerialNumber;
    QString portProductIdText;
    QString portVendorIdText;
    QFileInfo modelFileInfo;
    QString cmdCustomLight;
    QList<QString> historyNames;
    QList<Color_Adjustments> historyValues;
    Color_Adjustments appliedAdjustments;
    // Where the pointer held the palette's title bar, in the panel.
    qint32 paletteDragOffsetX = 0;
    qint32 paletteDragOffsetY = 0;
    QList<QPixmap> bannerImages;
    QList<QUrl> bannerLinks;
    qint32 bannerIndex = 0;
    qint32 historyIndex = 0;

    // The end of a model load or export on the model page: animation off,
    // controls back, the view placed and raised.
    void giveModelPageBack();
    // Resets the scan session and starts it again (printer/sessionrestart.h).
    void restartScanSession(SessionRestart kind);
    // The link's session fields back to their start values.
    void resetLinkSession();
    // The port went away: the link's work ended, the port closed, the
    // window as without a printer, and the user told once per session. The
    // one way into the lost state; safe to call again, from the event loop.
    void printerPortLost();
    // Nothing more is asked of the printer: the link's machine and polls
    // stop, a capture whose pictures are not all taken ends, the cameras close.
    void endPrinterWork();
    // Nothing is waited for from a printer any more (none, lost, silent, its
    // port not opened): the waiting pictures and the hints stop, SCAN and the
    // lights are not offered, and models can be opened.
    void noPrinterLook();
};
