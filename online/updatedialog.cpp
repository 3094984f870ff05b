#include "online/updatedialog.h"
#include "ui_updatedialog.h"

#include "app/constants.h"
#include "app/language.h"
#include "app/settings.h"
#include "dialogs/framelessdialog.h"
#include "online/networkstatus.h"
#include "app/logging.h"
#include "online/onlinesettings.h"
#include "online/updatecheck.h"
#include "online/updateinstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPropertyAnimation>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTimer>

namespace {
const char OfflineText[] = "Oops! Online service is not available. Please try again later!";
}

UpdateDialog::UpdateDialog(QWidget *parent, int mode)
    : QDialog(parent), flag_Interactive(mode == 1 || mode == 2), flag_DirectDownload(mode == 2), ui(new Ui::UpdateDialog)
{
    ui->setupUi(this);
    frameless::setUp(this, ui->wTitle);
    setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    if (flag_DirectDownload) {
        resize(344, 241);
        ui->MainStackedWidget->setCurrentIndex(2);
    } else {
        resize(344, 218);
        ui->MainStackedWidget->setCurrentIndex(0);
    }
    sizeAnimation = new QPropertyAnimation(this, "size", this);
    installerPath = downloadedInstallerPath();
    checkUrl = update::checkUrl(FormalStatus);
    qCDebug(lcOnline) << (FormalStatus ? "Formal stage..." : "Testing stage...");
    for (QPushButton *cancel : {ui->btn_cancel, ui->btn_cancel_2, ui->btn_cancel_3})
        connect(cancel, &QPushButton::clicked, this, &UpdateDialog::CloseForm);
}

UpdateDialog::~UpdateDialog()
{
    stopDownload();
    delete ui;
}

void UpdateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, &UpdateDialog::InitWork);
}

void UpdateDialog::InitWork()
{
    if (checkManager)
        return; // one check per dialog
    if (!flag_Interactive)
        setWindowOpacity(0);
    if (!networkStatus().isOnline()) {
        if (flag_Interactive)
            showResult(QString::fromLatin1(OfflineText));
        else
            closeSoon();
        return;
    }
    checkManager = new QNetworkAccessManager(this);
    checkRequest = QNetworkRequest(checkUrl);
    checkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (checkUrl.isEmpty())
        qCWarning(lcOnline) << "update check address is not an https address; check refused";
    checkReply = checkManager->get(checkRequest);
    connect(checkReply, &QNetworkReply::finished, this, &UpdateDialog::Finished_Check_Slot);
}

void UpdateDialog::Finished_Check_Slot()
{
    QNetworkReply *reply = checkReply;
    checkReply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    update::CheckReply record;
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcOnline) << "update check failed:" << status << reply->error() << reply->errorString();
    } else {
        const QByteArray body = reply->readAll();
        qCDebug(lcOnline).noquote() << "update check reply:" << QString::fromUtf8(body);
        record = update::readCheckReply(body, onlineSettings().updateAppId);
    }
    const QVersionNumber latest = update::versionOf(record.latestVersion);
    const QVersionNumber current = update::versionOf(SoftwareVersionFull);
    qCDebug(lcOnline) << "latest version" << latest << "current version" << current;

    // A check that did not answer (or answered without this application's
    // record) is not "no newer version": it says the service is unavailable.
    const bool failed = !record.usable || (flag_DirectDownload ? record.downloadUrl.isEmpty() : latest.isNull());
    if (failed) {
        if (flag_Interactive)
            showResult(QString::fromLatin1(OfflineText));
        else
            closeSoon();
        return;
    }
    downloadUrl = QUrl(record.downloadUrl);
    if (flag_DirectDownload) {
        qCDebug(lcOnline) << "download address" << downloadUrl;
        on_btn_update_clicked();
        return;
    }
    if (!update::isNewer(latest, current)) {
        if (flag_Interactive)
            showResult(tr("Velasca Color is in the latest version"));
        else
            closeSoon();
        return;
    }
    setWindowOpacity(1);
    ui->textEdit_description->clear();
    QTextCursor cursor = ui->textEdit_description->textCursor();
    QTextBlockFormat format;
    format.setTopMargin(3);
    format.setBottomMargin(12);
    format.setLeftMargin(12);
    format.setRightMargin(12);
    format.setLineHeight(13, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(format);
    ui->textEdit_description->setTextCursor(cursor);
    ui->textEdit_description->append(QStringLiteral("   "));
    ui->textEdit_description->append(update::descriptionPart(record.description, LanguageIndex));
    ui->textEdit_description->setTextCursor(cursor);
    animateTo(1, 218, 358);
}

void UpdateDialog::on_btn_update_clicked()
{
    animateTo(2, 358, 241);
    if (!update::isAllowedDownload(downloadUrl, onlineSettings().downloadHosts)) {
        qCWarning(lcOnline) << "installer address refused: not https on a download host:" << downloadUrl;
        close();
        return;
    }
    redirectManager = new QNetworkAccessManager(this);
    redirectRequest = QNetworkRequest(downloadUrl);
    redirectRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    redirectReply = redirectManager->get(redirectRequest);
    connect(redirectReply, &QNetworkReply::finished, this, &UpdateDialog::Finished_Redirect_Slot);
}

void UpdateDialog::Finished_Redirect_Slot()
{
    QNetworkReply *reply = redirectReply;
    redirectReply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcOnline) << "installer request failed:" << reply->error() << reply->errorString();
        close();
        return;
    }
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (location.isEmpty()) {
        qCDebug(lcOnline) << "redirectedUrl = null";
        close();
        return;
    }
    const QUrl target = update::redirectTarget(downloadUrl, location);
    qCDebug(lcOnline) << "installer at" << target;
    if (!update::isAllowedDownload(target, onlineSettings().downloadHosts)) {
        qCWarning(lcOnline) << "installer redirect refused: not https on a download host:" << target;
        close();
        return;
    }
    QDir().mkpath(QFileInfo(installerPath).absolutePath());
    installerFile = new QSaveFile(installerPath);
    if (!installerFile->open(QIODevice::WriteOnly)) {
        qCWarning(lcOnline) << "installer file cannot be written:" << installerFile->errorString();
        delete installerFile;
        installerFile = nullptr;
        close();
        return;
    }
    downloadManager = new QNetworkAccessManager(this);
    downloadRequest = QNetworkRequest(target);
    downloadRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    downloadReply = downloadManager->get(downloadRequest);
    connect(downloadReply, &QNetworkReply::downloadProgress, this, &UpdateDialog::Download_Progress);
    connect(downloadReply, &QNetworkReply::readyRead, this, &UpdateDialog::writeArrivedBytes);
    connect(downloadReply, &QNetworkReply::finished, this, &UpdateDialog::Finished_Download_Slot);
    counterTimer = new QTimer(this);
    counterTimer->setInterval(1000);
    connect(counterTimer, &QTimer::timeout, this, &UpdateDialog::Counter_Slot);
    counterTimer->start();
}

void UpdateDialog::writeArrivedBytes()
{
    if (!downloadReply || !installerFile)
        return;
    const int status = downloadReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        downloadReply->readAll(); // an error page is never the installer
        return;
    }
    installerFile->write(downloadReply->readAll());
}

void UpdateDialog::Download_Progress(qint64 received, qint64 total)
{
    qCDebug(lcOnline) << "downloaded" << received << "of" << total;
    // Permille, so installers beyond 2 GiB still move the bar.
    if (total > 0) {
        ui->progressBar_download->setRange(0, 1000);
        ui->progressBar_download->setValue(int(qBound<qint64>(0, received * 1000 / total, 1000)));
    } else {
        ui->progressBar_download->setRange(0, 0);
    }
    ui->progressBar_download->repaint();
}

void UpdateDialog::Counter_Slot()
{
    ui->lb_time->setText(update::elapsedText(elapsedSeconds));
    ++elapsedSeconds;
}

void UpdateDialog::Finished_Download_Slot()
{
    counterTimer->stop();
    QNetworkReply *reply = downloadReply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool complete = false;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299) {
        writeArrivedBytes();
        complete = installerFile->commit();
        if (!complete)
            qCWarning(lcOnline) << "installer file cannot be written:" << installerFile->errorString();
    } else {
        qCWarning(lcOnline) << "installer download failed:" << status << reply->error() << reply->errorString();
    }
    delete installerFile; // without a commit the partial file goes with it
    installerFile = nullptr;
    downloadReply = nullptr;
    reply->deleteLater();
    if (complete)
        emit terminate();
    close();
}

void UpdateDialog::stopDownload()
{
    if (downloadReply && downloadReply->isRunning()) {
        disconnect(downloadReply, nullptr, this, nullptr);
        downloadReply->abort();
        downloadReply->deleteLater();
        downloadReply = nullptr;
        qCDebug(lcOnline) << "installer download cancelled";
    }
    if (counterTimer)
        counterTimer->stop();
    delete installerFile;
    installerFile = nullptr;
}

void UpdateDialog::done(int result)
{
    // However the dialog ends, a download still running is dropped with its
    // partial file, so nothing arrives after the user has left.
    stopDownload();
    QDialog::done(result);
}

void UpdateDialog::CloseForm()
{
    close();
}

void UpdateDialog::on_btn_ok_clicked()
{
    close();
}

void UpdateDialog::delayTime(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMin<qint64>(100, ms - clock.elapsed())));
}

void UpdateDialog::showResult(const QString &text)
{
    ui->lb_NewestVersion->setText(text);
    animateTo(3, 218, 166);
}

void UpdateDialog::closeSoon()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void UpdateDialog::animateTo(int page, int fromHeight, int toHeight)
{
    sizeAnimation->stop();
    sizeAnimation->setDuration(150);
    sizeAnimation->setStartValue(QSize(344, fromHeight));
    sizeAnimation->setEndValue(QSize(344, toHeight));
    ui->MainStackedWidget->setCurrentIndex(page);
    sizeAnimation->start();
}

bool UpdateDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->wTitle)
        return frameless::filterHandleEvent(this, dragOffset, event);
    return QDialog::eventFilter(watched, event);
}

void UpdateDialog::paintEvent(QPaintEvent *)
{
    frameless::paintOutline(this);
}
