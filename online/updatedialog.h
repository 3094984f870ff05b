#pragma once
// Check for Update: asks the update service for this application's record,
// shows the release notes of the interface language when a newer version
// exists, and downloads the installer into the downloads folder. Modes:
// 0 silent check (invisible unless a newer version is found), 1 the user's
// check from the Help menu, 2 direct download for the incompatible-printer
// dialog (no version comparison). terminate() comes once the installer is
// complete on disk, just before the dialog closes itself; a refused or failed
// download says why on the result page instead.
#include "online/installerdownload.h"

#include <QDialog>
#include <QNetworkRequest>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QPropertyAnimation;
class QTimer;
class OutputFile;
class OutputSet;

namespace Ui {
class UpdateDialog;
}

class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    UpdateDialog(QWidget *parent, int mode);
    ~UpdateDialog() override;

    // Runs `then` from the event loop once ms milliseconds have passed, unless
    // the dialog is gone by then; returns at once, nothing waits inside it.
    void delayTime(int ms, std::function<void()> then = {});

signals:
    void terminate();

public slots:
    void on_btn_ok_clicked();
    void on_btn_update_clicked();
    void Finished_Check_Slot();
    void Finished_Redirect_Slot();
    void Finished_Download_Slot();
    void Download_Progress(qint64 received, qint64 total);
    void Counter_Slot();
    void InitWork();
    void CloseForm();

public:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showResult(const QString &text, int fromHeight = 218);
    void closeSoon();
    void animateTo(int page, int fromHeight, int toHeight);
    void startInstallerDownload(const QUrl &target);
    void takeInstallerHeaders();
    void writeArrivedBytes();
    void showProgress();
    // Ends a download that cannot go on and tells the user why.
    void endDownload(update::DownloadEnd end);
    void stopDownload();

    bool flag_Interactive;
    bool flag_DirectDownload;
    quint64 elapsedSeconds = 0;
    QUrl downloadUrl;
    QUrl checkUrl;
    QPoint dragOffset;
    QString installerPath;
    QTimer *counterTimer = nullptr;
    // The progress bar follows the download at most four times a second.
    QTimer *progressPacer = nullptr;
    bool progressDue = false;
    qint64 progressReceived = 0;
    qint64 progressTotal = -1;
    update::DownloadTally tally;
    QPropertyAnimation *sizeAnimation = nullptr;
    QNetworkReply *checkReply = nullptr;
    QNetworkReply *redirectReply = nullptr;
    QNetworkReply *downloadReply = nullptr;
    QNetworkRequest checkRequest;
    QNetworkRequest redirectRequest;
    QNetworkRequest downloadRequest;
    QNetworkAccessManager *checkManager = nullptr;
    QNetworkAccessManager *redirectManager = nullptr;
    QNetworkAccessManager *downloadManager = nullptr;
    // The installer arrives under a temporary name beside its place and is
    // moved there only when complete, replacing whatever has its name (a link
    // included: what it leads to is never written).
    std::unique_ptr<OutputSet> installerOutput;
    OutputFile *installerFile = nullptr;
    Ui::UpdateDialog *ui;
};
