#pragma once
// Check for Update: asks the update service for this application's record,
// shows the release notes of the interface language when a newer version
// exists, and downloads the installer into the downloads folder. Modes:
// 0 silent check (invisible unless a newer version is found), 1 the user's
// check from the Help menu, 2 direct download for the incompatible-printer
// dialog (no version comparison). terminate() comes once the installer is
// complete on disk, just before the dialog closes itself.
#include <QDialog>
#include <QNetworkRequest>
#include <QPoint>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QPropertyAnimation;
class QSaveFile;
class QTimer;

namespace Ui {
class UpdateDialog;
}

class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    UpdateDialog(QWidget *parent, int mode);
    ~UpdateDialog() override;

    // Waits while handling events, in slices of at most 100 ms.
    void delayTime(int ms);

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
    void showResult(const QString &text);
    void closeSoon();
    void animateTo(int page, int fromHeight, int toHeight);
    void writeArrivedBytes();
    void stopDownload();

    bool flag_Interactive;
    bool flag_DirectDownload;
    quint64 elapsedSeconds = 0;
    QUrl downloadUrl;
    QUrl checkUrl;
    QPoint dragOffset;
    QString installerPath;
    QTimer *counterTimer = nullptr;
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
    // moved there only when complete.
    QSaveFile *installerFile = nullptr;
    Ui::UpdateDialog *ui;
};
