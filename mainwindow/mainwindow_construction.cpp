// The main window's constructor: every long-lived worker, thread, dialog and
// timer is made here, wired, and the first scan session is started before the
// last connections, texts, menu bar and panels are finished. The order
// matters: the session start raises its modal messages from inside the
// constructor, and only the connections made before it can carry them.
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/constants.h"
#include "app/logging.h"
#include "app/settings.h"
#include "capture/camerapages.h"
#include "capture/setcameradialog.h"
#include "dialogs/bigerrordialog.h"
#include "dialogs/errordialog.h"
#include "dialogs/keepabove.h"
#include "dialogs/middleerrordialog.h"
#include "dialogs/referancedialog_mac.h"
#include "dialogs/scantipdialog.h"
#include "dialogs/settingdialog.h"
#include "mainwindow/animationgate.h"
#include "mainwindow/iconstyle.h"
#include "mainwindow/windowtexts.h"
#include "printer/linkmachine.h"
#include "printer/openvelascadialog.h"
#include "printer/printerlink.h"
#include "printer/printerpace.h"
#include "printer/warningdialog.h"
#include "printer/windowlinkactions.h"
#include "scan/buildcloud.h"
#include "scan/scansession.h"
#include "view/edit_history.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMovie>
#include <QScreen>
#include <QSettings>
#include <QSignalMapper>
#include <QStandardPaths>
#include <QTimer>

namespace {
const QString LoadingAnimation = QStringLiteral(":/icon/picture/loading_Algorithm.gif");
const QString WindowTitle = QStringLiteral("Velasca Color");
const QString MenuBarStyle = QStringLiteral("QWidget{background-color: rgb(136, 68, 135); color : white;}");
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    settingDialog = new SettingDialog(nullptr);
    referanceDialog = new ReferanceDialog_mac(nullptr);

    movieCloudLoading = new QMovie(LoadingAnimation);
    movieModelLoading = new QMovie(LoadingAnimation);

    styleSheetText.clear();
    styleSheetOne = iconstyle::oneImageTemplate();
    styleSheetThree = iconstyle::threeImageTemplate();

    ui = new Ui::MainWindow;
    resetEditHistory(historyNames, historyValues, historyIndex);
    appliedAdjustments = Color_Adjustments{50, 50, 50};
    ui->setupUi(this);
    setWindowTitle(WindowTitle);

    // The capture tick follows the turntable's turn, which the printer's pace sets.
    m_session = new ScanSession(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                printerpace::scaled(1000), this);
    m_session->setStandardBrand(BrandName != QLatin1String("Brivale"));
    flag_QCT = false;
    m_session->setQualityMode(1);
    customLightSliderValue = 8000;
    cmdCustomLight = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":%1}").arg(customLightSliderValue);
    if (HLVScanConfig) {
        // Read for compatibility with older settings files; neither has an effect.
        readIntSetting(HLVScanConfig, QStringLiteral("OpenConsole"), 0);
        readIntSetting(HLVScanConfig, QStringLiteral("NewSaveImg"), 0);
    }
    flag_ExtendedTurn = false;

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        screenAvailHeight = screen->availableGeometry().height();
        screenAvailWidth = screen->availableGeometry().width();
        qCDebug(lcApp) << "screenGeometry height=" << screen->geometry().height();
        qCDebug(lcApp) << "screenGeometry width=" << screen->geometry().width();
    }
    qCDebug(lcApp) << "screenAvailable height=" << screenAvailHeight;
    qCDebug(lcApp) << "screenAvailable width=" << screenAvailWidth;
    qCDebug(lcApp) << "frameGeometry height=" << frameGeometry().height();
    qCDebug(lcApp) << "frameGeometry width=" << frameGeometry().width();

    m_cameraPages = new CameraPages(ui->label_CameraImg1, ui->label_CameraImg2, ui->label_CameraLoading1,
                                    ui->label_CameraLoading2, LoadingAnimation);
    serial = new QSerialPort(this);
    printerLink = new PrinterLink(serial, this);
    linkActions = new WindowLinkActions(this);
    linkMachine = new LinkMachine(*linkActions);
    buildCloud = new BuildCloud(nullptr);

    errorDialog = new ErrorDialog(nullptr);
    middleErrorDialog = new MiddleErrorDialog(nullptr);
    bigErrorDialog = new BigErrorDialog(nullptr);
    openVelascaDialog = new OpenVelascaDialog(nullptr);
    errorDialog->setWindowFlags(Qt::CustomizeWindowHint);
    middleErrorDialog->setWindowFlags(Qt::CustomizeWindowHint);
    bigErrorDialog->setWindowFlags(Qt::CustomizeWindowHint);

    colorDialog = new QColorDialog(this);

    movieCloudLoading->setScaledSize(QSize(90, 90));
    ui->label_widget_GL_bg->setMovie(movieCloudLoading);
    movieModelLoading->setScaledSize(QSize(90, 90));
    ui->label_ModelLoading->setMovie(movieModelLoading);
    // Started and stopped with their pages, each decodes frames only while
    // its label is on the screen.
    runOnlyWhileShown(m_cameraPages->movieCameraLoading1(), ui->label_CameraLoading1);
    runOnlyWhileShown(m_cameraPages->movieCameraLoading2(), ui->label_CameraLoading2);
    runOnlyWhileShown(movieCloudLoading, ui->label_widget_GL_bg);
    runOnlyWhileShown(movieModelLoading, ui->label_ModelLoading);

    warningDialogInk = new WarningDialog(this, 0);
    warningDialogModule = new WarningDialog(this, 1);
    scanTipDialog = new ScanTipDialog(nullptr);
    // The window's own boxes and dialogs stay above it under any window manager.
    for (QWidget *box : std::initializer_list<QWidget *>{settingDialog, referanceDialog, m_cameraPages->setCameraDialog(), errorDialog,
                                                         middleErrorDialog, bigErrorDialog, openVelascaDialog,
                                                         scanTipDialog})
        keepAboveWindow(box, this);

    uiDefaultSetting();

    // Named, so that what watches the window finds them.
    auto makeTimer = [this](const char *name, int interval) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(interval);
        return timer;
    };
    timerCheckStatus = makeTimer("timerCheckStatus", printerpace::scaled(checkStatusInterval));
    timerCheckStatus5s = makeTimer("timerCheckStatus5s", printerpace::scaled(5000));
    timerStartInit = makeTimer("timerStartInit", 5000);
    timerBanner = makeTimer("timerBanner", 5000);

    connectBeforeScanStart();
    ui->wTitle_palette->installEventFilter(this);

    scanDoWork();

    viewMapper = new QSignalMapper(this);
    viewMapper->setObjectName(QStringLiteral("viewMapper"));
    connectViewButtonsAndSlice();

    ui->btn_login->setText(tr("LOGIN"));
    ui->btn_logout->setText(tr("LOGOUT"));
    Set_ToolTips();
    ui->retranslateUi(this);
    setWindowTitle(WindowTitle);
    fitWindowTexts(*ui);

    buildMenuBarWidget();

    for (QWidget *w : {static_cast<QWidget *>(ui->widget_UserInfo), static_cast<QWidget *>(ui->widget_slice),
                       static_cast<QWidget *>(ui->widget_slice_hint), static_cast<QWidget *>(ui->widget_palette),
                       static_cast<QWidget *>(ui->lb_CycleBanner), static_cast<QWidget *>(ui->btn_CloseBanner)}) {
        w->hide();
        w->setEnabled(false);
    }

    connectPaletteSteps();
    ChangeIconStatus();
}

void MainWindow::buildMenuBarWidget()
{
    auto *menuWidget = new QWidget(this);
    auto *layout = new QHBoxLayout(menuWidget);
    menuWidget->setStyleSheet(MenuBarStyle);
    ui->menuBar->adjustSize();
    layout->addWidget(ui->menuBar, 0);
    layout->addStretch();
    layout->addWidget(ui->lb_nickname, 0, Qt::AlignCenter);
    layout->addWidget(ui->lb_thumbnail_small, 0, Qt::AlignCenter);
    layout->addWidget(ui->btn_user, 0, Qt::AlignCenter);
    layout->setContentsMargins(25, 4, 25, 4);
    layout->setSpacing(15);
    menuWidget->setFixedHeight(36);
    // The form's menu bar now lives in the new widget; the window must let go
    // of it without deleting it, as installing a menu widget would.
    QMainWindow::layout()->setMenuBar(nullptr);
    setMenuWidget(menuWidget);
}
