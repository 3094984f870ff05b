/*
 * Runs one update check and, when wanted, the installer download, driven by network and timer
 * signals without blocking. Showing the dialog starts the check; its reply leads to a result text,
 * to the release notes or straight to the download. The download first asks the given address for
 * its redirect, vets the target and then streams that to a file. A reply pointer that is not null
 * marks a request still to be dealt with, so handlers clear it before they go on. Failed downloads
 * meet in endDownload(); a completed one emits terminate() and closes the dialog.
 */
#include "online/updatedialog.h"
#include "ui_updatedialog.h"

#include "app/constants.h"
#include "app/language.h"
#include "app/settings.h"
#include "dialogs/framelessdialog.h"
#include "dialogs/textfit.h"
#include "formats/fileaccess.h"
#include "online/networkstatus.h"
#include "app/logging.h"
#include "online/onlinesettings.h"
#include "online/replylimits.h"
#include "online/updatecheck.h"
#include "online/updateinstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPropertyAnimation>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTimer>

namespace {
// The first download request's answer is its redirect; a body it carries
// is never read.
constexpr qint64 MaxRedirectBodyBytes = 64 * 1024;
// How much of the installer is taken from the reply at a time.
constexpr qint64 InstallerPieceBytes = 256 * 1024;
// At most about four redraws of the bar a second, however often progress is reported.
constexpr int ProgressIntervalMs = 250;

QString unavailableText()
{
    return QString::fromLatin1(online::ServiceUnavailableText);
}
}

// Mode 1 is a check whose outcome is shown, mode 2 goes on to the download without asking, and any
// other mode checks silently and shows itself only for a newer version. Mode 2 opens on the
// download page (2), the others on page 0.
UpdateDialog::UpdateDialog(QWidget *parent, int mode)
    : QDialog(parent), flag_Interactive(mode == 1 || mode == 2), flag_DirectDownload(mode == 2), ui(new Ui::UpdateDialog)
{
    ui->setupUi(this);
    frameless::setUp(this, ui->wTitle);
    setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    textfit::fitLetters(this);
    textfit::fitRow({ui->btn_cancel});
    textfit::fitRow({ui->btn_update, ui->btn_cancel_2});
    textfit::fitRow({ui->btn_cancel_3});
    textfit::fitRow({ui->btn_ok});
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
    // The release notes and the result are shown as the text they are.
    ui->lb_NewestVersion->setTextFormat(Qt::PlainText);
    ui->textEdit_description->setAcceptRichText(false);
    // Made here because stopDownload() uses it without a null test, even when no download ever
    // began.
    progressPacer = new QTimer(this);
    progressPacer->setSingleShot(true);
    progressPacer->setInterval(ProgressIntervalMs);
    // Shows the latest progress that came during the pause, then pauses again. Reports at 0, 40
    // and 90 ms are drawn at 0 and at 250 ms, the second time with the values of 90 ms; with
    // nothing due at 500 ms the timer rests, and the next report is drawn at once.
    connect(progressPacer, &QTimer::timeout, this, [this] {
        if (!progressDue)
            return;
        progressDue = false;
        showProgress();
        progressPacer->start();
    });
}

UpdateDialog::~UpdateDialog()
{
    // Must run here, while the child objects still exist: the base class destructor deletes the
    // timers and the network managers.
    stopDownload();
    delete ui;
}

void UpdateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Deferred to the event loop, so the check starts after the show event has been handled and
    // may close the dialog again.
    QTimer::singleShot(0, this, &UpdateDialog::InitWork);
}

void UpdateDialog::InitWork()
{
    // The manager is created only past the network test below, so a dialog that was offline checks
    // again when it is shown again.
    if (checkManager)
        return; // one check per dialog
    // The silent check needs the dialog shown, since showing starts it, so it is made transparent
    // instead. Finished_Check_Slot() restores the opacity when there is a newer version.
    if (!flag_Interactive)
        setWindowOpacity(0);
    if (!networkStatus().isOnline()) {
        if (flag_Interactive)
            showResult(unavailableText());
        else
            closeSoon();
        return;
    }
    checkManager = new QNetworkAccessManager(this);
    checkRequest = QNetworkRequest(checkUrl);
    checkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (checkUrl.isEmpty())
        qCWarning(lcOnline) << "update check address is not an https address; check refused";
    // An empty address is requested all the same: the reply then finishes with an error, and the
    // refusal takes the path of any failed check. Connecting after get() loses nothing, as
    // finished is emitted later from the event loop.
    checkReply = checkManager->get(checkRequest);
    online::ReplyLimits::limitWhole(checkReply, online::transferLimits().maxJsonReplyBytes);
    connect(checkReply, &QNetworkReply::finished, this, &UpdateDialog::Finished_Check_Slot);
}

void UpdateDialog::Finished_Check_Slot()
{
    QNetworkReply *reply = checkReply;
    checkReply = nullptr;
    // Deleted later, not at once, because this slot runs inside the reply's own signal; it stays
    // readable until the slot returns.
    reply->deleteLater();
    const QString described = online::describeReply(reply);
    update::CheckReply record;
    // The size is tested here as well as by the limits: the read buffer may hold one byte more
    // than the maximum, so 1048577 waiting bytes against a limit of 1048576 mean a body that is
    // too long. Such a body is not parsed, and record stays unusable.
    if (reply->error() != QNetworkReply::NoError || online::ReplyLimits::faultOf(reply) != online::ReplyFault::None
        || reply->bytesAvailable() > online::transferLimits().maxJsonReplyBytes) {
        qCWarning(lcOnline).noquote() << "update check failed:" << described;
    } else {
        qCDebug(lcOnline).noquote() << "update check reply:" << described;
        record = update::readCheckReply(reply->readAll(), onlineSettings().updateAppId);
    }
    const QVersionNumber latest = update::versionOf(record.latestVersion);
    const QVersionNumber current = update::versionOf(SoftwareVersionFull);
    qCDebug(lcOnline) << "latest version" << latest << "current version" << current;

    // A check that did not answer (or answered without this application's
    // record) is not "no newer version": it says the service is unavailable.
    const bool failed = !record.usable || (flag_DirectDownload ? record.downloadUrl.isEmpty() : latest.isNull());
    // A direct download needs only an address, so it goes on without a version. The other modes
    // need a version that can be read: "abc" gives the null version and counts as a failure.
    if (failed) {
        if (flag_Interactive)
            showResult(unavailableText());
        else
            closeSoon();
        return;
    }
    downloadUrl = QUrl(record.downloadUrl);
    // No version comparison in this mode: the installer is fetched even when the running version
    // is the latest.
    if (flag_DirectDownload) {
        qCDebug(lcOnline).noquote() << "download address" << online::addressForLog(downloadUrl);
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
    // Set before any text goes in: insertBlock() carries the format on to the block that takes the
    // notes.
    cursor.setBlockFormat(format);
    ui->textEdit_description->setTextCursor(cursor);
    // The notes are the server's text: inserted as plain text, never read as
    // markup (which could load pictures from anywhere on the machine).
    cursor.insertText(QStringLiteral("   "));
    cursor.insertBlock();
    cursor.insertText(update::descriptionPart(record.description, LanguageIndex));
    // Back to the start, so that long notes are shown from their top and not from where the
    // insertion ended.
    cursor.movePosition(QTextCursor::Start);
    ui->textEdit_description->setTextCursor(cursor);
    animateTo(1, 218, 358);
}

// Reached from the button or directly from the check in direct mode; either way downloadUrl has
// been set from the check's reply. The page changes before the address is vetted, because
// endDownload() animates from this page's height of 241.
void UpdateDialog::on_btn_update_clicked()
{
    animateTo(2, 358, 241);
    if (!update::isAllowedDownload(downloadUrl, onlineSettings().downloadHosts)) {
        qCWarning(lcOnline).noquote() << "installer address refused: not https on a download host:"
                                      << online::addressForLog(downloadUrl);
        endDownload(update::DownloadEnd::Refused);
        return;
    }
    redirectManager = new QNetworkAccessManager(this);
    redirectRequest = QNetworkRequest(downloadUrl);
    // Redirects are not followed automatically, so that the target can be held against the
    // download hosts before it is contacted.
    redirectRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    redirectReply = redirectManager->get(redirectRequest);
    online::ReplyLimits::limitWhole(redirectReply, MaxRedirectBodyBytes);
    // The answer is in the headers: the slot runs once they are in, or when
    // the request failed without any.
    connect(redirectReply, &QNetworkReply::metaDataChanged, this, &UpdateDialog::Finished_Redirect_Slot);
    connect(redirectReply, &QNetworkReply::finished, this, &UpdateDialog::Finished_Redirect_Slot);
}

void UpdateDialog::Finished_Redirect_Slot()
{
    QNetworkReply *reply = redirectReply;
    // Both signals lead here and the first one does the work. Clearing the pointer and
    // disconnecting keep the later one from starting a second download.
    if (!reply)
        return;
    redirectReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    const QString described = online::describeReply(reply);
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    reply->deleteLater(); // whatever body follows is not needed: released, it is aborted
    const QNetworkReply::NetworkError error = reply->error();
    // The redirect decides, not the error code: an answer without one ends the attempt even if the
    // request itself succeeded, since the installer is taken only from a redirect target.
    if (location.isEmpty()) {
        if (error == QNetworkReply::NoError)
            qCDebug(lcOnline) << "redirectedUrl = null";
        qCWarning(lcOnline).noquote() << "installer request failed:" << described;
        endDownload(update::DownloadEnd::Unavailable);
        return;
    }
    const QUrl target = update::redirectTarget(downloadUrl, location);
    qCDebug(lcOnline).noquote() << "installer at" << online::addressForLog(target);
    if (!update::isAllowedDownload(target, onlineSettings().downloadHosts)) {
        qCWarning(lcOnline).noquote() << "installer redirect refused: not https on a download host:"
                                      << online::addressForLog(target);
        endDownload(update::DownloadEnd::Refused);
        return;
    }
    startInstallerDownload(target);
}

void UpdateDialog::startInstallerDownload(const QUrl &target)
{
    QDir().mkpath(QFileInfo(installerPath).absolutePath());
    installerOutput = std::make_unique<OutputSet>();
    QString cause;
    // The file is opened before the request is made, so a folder that cannot be written costs no
    // network traffic. installerFile is used only while installerOutput lives, and the two are
    // cleared together.
    installerFile = installerOutput->open(installerPath, &cause);
    if (!installerFile) {
        qCWarning(lcOnline).noquote() << "installer file cannot be written:" << cause;
        endDownload(update::DownloadEnd::NotSaved);
        return;
    }
    // A fresh tally for this download. Its limit is also handed to the reply's limits below, so
    // both stop at the same size.
    tally = update::DownloadTally(online::transferLimits().maxInstallerBytes);
    downloadManager = new QNetworkAccessManager(this);
    downloadRequest = QNetworkRequest(target);
    // A further redirect is not followed: it would lead to a host that has not been vetted.
    downloadRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    downloadReply = downloadManager->get(downloadRequest);
    // Written to the file as it arrives: memory holds a small buffer, never
    // the installer.
    online::ReplyLimits::limitStreamed(downloadReply, tally.limit());
    connect(downloadReply, &QNetworkReply::metaDataChanged, this, &UpdateDialog::takeInstallerHeaders);
    connect(downloadReply, &QNetworkReply::downloadProgress, this, &UpdateDialog::Download_Progress);
    connect(downloadReply, &QNetworkReply::readyRead, this, &UpdateDialog::writeArrivedBytes);
    connect(downloadReply, &QNetworkReply::finished, this, &UpdateDialog::Finished_Download_Slot);
    counterTimer = new QTimer(this);
    counterTimer->setInterval(1000);
    connect(counterTimer, &QTimer::timeout, this, &UpdateDialog::Counter_Slot);
    counterTimer->start();
}

void UpdateDialog::takeInstallerHeaders()
{
    if (!downloadReply)
        return;
    const int status = downloadReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = downloadReply->header(QNetworkRequest::ContentLengthHeader);
    qCDebug(lcOnline) << "installer answered with status" << status << "and length" << (length.isValid() ? length.toLongLong() : -1);
    // -1 stands for a length that was not announced. Refusing here, on status or length, ends the
    // download before more of the body is awaited.
    if (!tally.takeHeaders(status, length.isValid() ? length.toLongLong() : -1)) {
        qCWarning(lcOnline).noquote() << "installer download refused:" << online::describeReply(downloadReply)
                                      << "limit" << tally.limit();
        endDownload(tally.end());
    }
}

void UpdateDialog::writeArrivedBytes()
{
    // The pointers are tested on each round because endDownload() clears both.
    while (downloadReply && installerFile && downloadReply->bytesAvailable() > 0) {
        const QByteArray piece = downloadReply->read(InstallerPieceBytes);
        // Counted before it is written, so a piece that the tally rejects never reaches the file.
        if (!tally.take(piece.size())) {
            qCWarning(lcOnline) << "installer download stopped after" << tally.received() << "bytes; announced"
                                << tally.announced() << "limit" << tally.limit();
            endDownload(tally.end());
            return;
        }
        QString cause;
        if (!OutputSet::write(*installerFile, piece, &cause)) {
            qCWarning(lcOnline).noquote() << "installer file cannot be written:" << cause;
            endDownload(update::DownloadEnd::NotSaved);
            return;
        }
    }
}

void UpdateDialog::Download_Progress(qint64 received, qint64 total)
{
    // The values are stored even while the pacer runs, so its next timeout draws the newest ones.
    progressReceived = received;
    progressTotal = total;
    if (progressPacer->isActive()) {
        progressDue = true;
        return;
    }
    showProgress();
    progressPacer->start();
}

void UpdateDialog::showProgress()
{
    // Permille, so installers beyond 2 GiB still move the bar.
    if (progressTotal > 0) {
        ui->progressBar_download->setRange(0, 1000);
        // 256 MiB of 1 GiB gives 250. The multiplication is done in 64 bits, and the bounds hold
        // the bar when more arrives than was announced.
        ui->progressBar_download->setValue(int(qBound<qint64>(0, progressReceived * 1000 / progressTotal, 1000)));
    } else {
        // An empty range makes the bar a busy indicator, for a total that is unknown or zero.
        ui->progressBar_download->setRange(0, 0);
    }
}

void UpdateDialog::Counter_Slot()
{
    ui->lb_time->setText(update::elapsedText(elapsedSeconds));
    ++elapsedSeconds;
}

void UpdateDialog::Finished_Download_Slot()
{
    if (!downloadReply)
        return;
    // The remaining bytes are written and counted before the tally is judged; otherwise a complete
    // download could look short. A failure in here goes through endDownload(), which clears
    // downloadReply, hence the second test below.
    writeArrivedBytes(); // what is left in the reply
    QNetworkReply *reply = downloadReply;
    if (!reply)
        return; // the last bytes ended it
    downloadReply = nullptr;
    counterTimer->stop();
    reply->deleteLater();
    const QString described = online::describeReply(reply);
    const online::ReplyFault fault = online::ReplyLimits::faultOf(reply);
    // Being too large is told apart first, as the abort also leaves a network error on the reply.
    // A timeout counts as a failed request for the tally.
    update::DownloadEnd end = fault == online::ReplyFault::TooLarge
                                  ? update::DownloadEnd::TooLarge
                                  : tally.finish(reply->error() != QNetworkReply::NoError || fault != online::ReplyFault::None);
    QString cause;
    // The file is committed only when the tally finds the download complete; a failed commit turns
    // success into NotSaved.
    if (end == update::DownloadEnd::Complete && !installerOutput->commit(&cause)) {
        qCWarning(lcOnline).noquote() << "installer file cannot be written:" << cause;
        end = update::DownloadEnd::NotSaved;
    }
    installerFile = nullptr;
    installerOutput.reset(); // without a commit the partial file goes with it
    if (end != update::DownloadEnd::Complete) {
        qCWarning(lcOnline).noquote() << "installer download failed:" << described << "received" << tally.received()
                                      << "announced" << tally.announced();
        endDownload(end);
        return;
    }
    qCDebug(lcOnline) << "installer downloaded," << tally.received() << "bytes";
    // Emitted after the commit and the release of the file, so whoever receives it finds the
    // installer finished.
    emit terminate();
    close();
}

void UpdateDialog::endDownload(update::DownloadEnd end)
{
    // Comes before the message, so the partial file is already dropped when the user reads it.
    stopDownload();
    QString text;
    switch (end) {
    case update::DownloadEnd::Refused:
        text = tr("The download address is not a trusted update address. Nothing was downloaded.");
        break;
    case update::DownloadEnd::Incomplete:
        text = tr("The download did not complete. Please try again later!");
        break;
    case update::DownloadEnd::TooLarge:
        text = tr("The download is larger than an installer can be and was stopped.");
        break;
    case update::DownloadEnd::NotSaved:
        text = tr("The installer could not be saved in the Downloads folder.");
        break;
    case update::DownloadEnd::Unavailable:
    case update::DownloadEnd::Complete:
        text = unavailableText();
        break;
    }
    qCDebug(lcOnline).noquote() << "download ended, the user is told:" << text;
    showResult(text, 241);
}

// Can be called again at any time: what is null is skipped, and counterTimer is null until a
// download has started.
void UpdateDialog::stopDownload()
{
    // A request of the dialog's that has not been dealt with goes, and
    // nothing of it reaches the dialog any more. A running reply is aborted
    // when it is released, from the event loop: this may run inside one of
    // its own signals.
    for (QNetworkReply **reply : {&redirectReply, &downloadReply}) {
        if (!*reply)
            continue;
        // Disconnected before its release, so the signals of the abort cannot come back into the
        // slots.
        disconnect(*reply, nullptr, this, nullptr);
        if ((*reply)->isRunning())
            qCDebug(lcOnline) << "installer download cancelled";
        (*reply)->deleteLater();
        *reply = nullptr;
    }
    if (counterTimer)
        counterTimer->stop();
    progressPacer->stop();
    installerFile = nullptr;
    installerOutput.reset();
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
    // Closing a visible dialog ends in done(), which stops a running download.
    close();
}

void UpdateDialog::on_btn_ok_clicked()
{
    close();
}

void UpdateDialog::delayTime(int ms, std::function<void()> then)
{
    // A timer, not a wait: a close or a click meanwhile runs as usual.
    if (then)
        QTimer::singleShot(ms, this, std::move(then));
}

void UpdateDialog::showResult(const QString &text, int fromHeight)
{
    ui->lb_NewestVersion->setText(text);
    // The caller passes the height of the page being left, so that the shrinking starts from
    // there.
    animateTo(3, fromHeight, 166);
}

void UpdateDialog::closeSoon()
{
    // Queued, so that the slot that asked for it returns before the dialog closes.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void UpdateDialog::animateTo(int page, int fromHeight, int toHeight)
{
    // An animation still running is stopped before it gets new end points. The page switches at
    // once and only the height moves; the width stays 344. The start is the given height, not the
    // window's actual one, so callers must pass the right value.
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
