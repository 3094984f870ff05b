#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/constants.h"
#include "app/handover.h"
#include "app/settings.h"
#include "capture/camerabackend.h"
#include "capture/resizerubberband.h"
#include "capture/saveimgb.h"
#include "capture/saveimgt.h"
#include "capture/setcameradialog.h"
#include "online/logindialog.h"
#include "printer/openvelascadialog.h"
#include "printer/warningdialog.h"
#include "scan/buildcloud.h"
#include "view/edit_history.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMovie>
#include <QScreen>
#include <QSettings>
#include <QSignalMapper>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {
const QString LoadingAnimation = QStringLiteral(":/icon/picture/loading_Algorithm.gif");
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    movieCloudLoading = new QMovie(LoadingAnimation);
    movieModelLoading = new QMovie(LoadingAnimation);
    movieCloudLoading->setScaledSize(QSize(90, 90));
    movieModelLoading->setScaledSize(QSize(90, 90));

    styleSheetText.clear();
    styleSheetOne = QStringLiteral(
        "QPushButton {background-color: transparent;background-image: url(:/icon/picture/%1);border: none; }");
    styleSheetThree = QStringLiteral(
        "QPushButton {background-color: transparent;background-image: url(:/icon/picture/%1);border: none; }"
        "QPushButton::hover {background-color: transparent;background-image: url(:/icon/picture/%2);border: none; }"
        "QPushButton::pressed {background-color: transparent;background-image: url(:/icon/picture/%3);border: none; }");

    ui = new Ui::MainWindow;
    resetEditHistory(historyNames, historyValues, historyIndex);
    appliedAdjustments = Color_Adjustments{50, 50, 50};
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Velasca Color"));

    appDataPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    flag_StandardBrand = BrandName != QLatin1String("Brivale") ? 1 : 0;
    flag_QCT = false;
    qualityMode = 1;
    customLightSliderValue = 8000;
    cmdCustomLight = QStringLiteral("HLVv3/config=scan:{\"LED_3D\":%1}").arg(customLightSliderValue);
    if (HLVScanConfig) {
        // Read for compatibility with older settings files; neither has an effect.
        readIntSetting(HLVScanConfig, QStringLiteral("OpenConsole"), 0);
        readIntSetting(HLVScanConfig, QStringLiteral("NewSaveImg"), 0);
    }
    flag_ExtendedTurn = false;
    tempDirPath = appDataPath + QStringLiteral("/temp");
    finalCloudPath = appDataPath + QStringLiteral("/temp/finalCloud.ply");
    finalColorizedPath = appDataPath + QStringLiteral("/temp/finalColorized.ply");
    modelColorPath = appDataPath + QStringLiteral("/temp/model_color.ply");

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        screenAvailHeight = screen->availableGeometry().height();
        screenAvailWidth = screen->availableGeometry().width();
        qDebug() << "screenGeometry height=" << screen->geometry().height();
        qDebug() << "screenGeometry width=" << screen->geometry().width();
    }
    qDebug() << "screenAvailable height=" << screenAvailHeight;
    qDebug() << "screenAvailable width=" << screenAvailWidth;
    qDebug() << "frameGeometry height=" << frameGeometry().height();
    qDebug() << "frameGeometry width=" << frameGeometry().width();

    setCameraDialog = new SetCameraDialog(nullptr);
    serial = new QSerialPort(this);
    buildCloud = new BuildCloud(nullptr);

    saveImgT = new SaveImgT(nullptr);
    saveImgT->moveToThread(&saveImgThreadT);
    connect(&saveImgThreadT, &QThread::finished, saveImgT, &QObject::deleteLater);
    saveImgThreadT.start(QThread::InheritPriority);
    saveImgB = new SaveImgB(nullptr);
    saveImgB->moveToThread(&saveImgThreadB);
    connect(&saveImgThreadB, &QThread::finished, saveImgB, &QObject::deleteLater);
    saveImgThreadB.start(QThread::InheritPriority);

    openVelascaDialog = new OpenVelascaDialog(nullptr);

    band1 = new ResizeRubberBand(ui->label_CameraImg1);
    band1->hide();
    band2 = new ResizeRubberBand(ui->label_CameraImg2);
    band2->hide();

    colorDialog = new QColorDialog(this);

    movieCameraLoading1 = new QMovie(LoadingAnimation);
    movieCameraLoading1->setScaledSize(QSize(72, 72));
    movieCameraLoading2 = new QMovie(LoadingAnimation);
    movieCameraLoading2->setScaledSize(QSize(72, 72));

    warningDialogInk = new WarningDialog(this, 0);
    warningDialogModule = new WarningDialog(this, 1);

    uiDefaultSetting();

    auto makeTimer = [this](int interval) {
        auto *timer = new QTimer(this);
        timer->setInterval(interval);
        return timer;
    };
    timerCatchT = makeTimer(catchFrameInterval);
    timerCatchB = makeTimer(catchFrameInterval);
    timerCatchT_Temp = makeTimer(catchFrameInterval);
    timerCatchB_Temp = makeTimer(catchFrameInterval);
    timerSaveFrame = makeTimer(saveFrameInterval);
    timerCheckStatus = makeTimer(checkStatusInterval);
    timerCheckStatus5s = makeTimer(5000);
    timerWhiteCloud = makeTimer(3000);
    timerColorCloud = makeTimer(6000);
    timerColorModel = makeTimer(5000);
    timerStartInit = makeTimer(5000);
    timerProgress = makeTimer(5000);
    timerBanner = makeTimer(5000);
    timerHint = makeTimer(4000);
}

MainWindow::~MainWindow()
{
    qDebug() << "~MainWindow";
    // The large box is the only receiver; it must not be reached while the
    // window comes apart.
    disconnect(this, &MainWindow::signalSetBigErrorString, nullptr, nullptr);

    if (buildCloud->isRunning())
        emit signalStopAlgorithm();
    buildCloud->quit();
    buildCloud->wait();

    for (QTimer *timer : {timerCatchT, timerCatchB, timerCatchT_Temp, timerCatchB_Temp, timerSaveFrame,
                          timerCheckStatus, timerCheckStatus5s, timerStartInit, timerProgress}) {
        if (timer->isActive())
            timer->stop();
    }

    if (camB) {
        delete camB;
        camB = nullptr;
    }
    if (camT) {
        delete camT;
        camT = nullptr;
    }

    if (serial->isOpen())
        serial->close();

    for (QTimer *timer : {timerWhiteCloud, timerColorCloud, timerColorModel, timerBanner, timerHint}) {
        if (timer->isActive())
            timer->stop();
    }

    saveImgThreadT.quit();
    saveImgThreadT.wait();
    saveImgThreadB.quit();
    saveImgThreadB.wait();

    delete ui;
    ui = nullptr;
    qDebug() << "~MainWindow1";

    // Top-level helpers have no parent; nothing uses them after this point.
    delete buildCloud;
    delete setCameraDialog;
    delete openVelascaDialog;
    delete autoLoginDialog;
    delete movieCameraLoading1;
    delete movieCameraLoading2;
    delete movieCloudLoading;
    delete movieModelLoading;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    qDebug() << "Close button event....";
    std::fputs("Close button event....\n", stdout);
    std::fflush(stdout);
    if (setCameraDialog && !setCameraDialog->isHidden()) {
        qDebug() << "Close App directly...";
        setCameraDialog->close();
        QCoreApplication::quit();
    }
    event->accept();
}

void MainWindow::closeAndEndProcess()
{
    close();
    processTerminator().terminate(1);
}
