#pragma once
// The calibration wizard: a modal, frameless dialog that follows the
// printer through its calibration mode (status codes read every poll by its
// serial worker), shows the bottom camera's live picture (camera worker),
// takes thirteen picture pairs of the calibration board while the turntable
// turns, computes both cameras' parameters with the chessboard calibration
// routine, tells the printer the outcome and, on success, writes the 54
// calibration values into it. The main window closes its own port and
// cameras before it runs the wizard.
//
// States 0 to 7 (wizardsteps::State). The computation runs on a thread of
// its own, so the window keeps answering while it lasts (minutes at full
// picture size) and a Cancel then stops it at the routine's next
// checkpoint.
//
// A printer lost on the way (its port gone, or no port that opens) ends the
// calibration in any state: the shots, the computation, the cameras and
// every animation stop, the failure page tells that the printer is
// disconnected, printerLost() is emitted once, and Close closes the wizard.
#include "calibration/calibrationrecord.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class CVCaptureThread;
class QMovie;
class QSignalMapper;
class QThread;
class QTimer;
class SerialPortThread;

namespace Ui {
class CalibrationDialog;
}

class CalibrationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationDialog(QWidget *parent = nullptr);
    ~CalibrationDialog() override;

    int state() const { return m_state; }
    int printerCode() const { return m_printerCode; }
    int shotCount() const { return m_shotCount; }
    int calibrationResult() const { return m_result; }
    const CalibrationRecord &calibrationValues() const { return m_values; }
    QString pictureFolder() const { return m_folder; }
    bool computing() const { return m_computing; }
    // Whether each worker's thread runs (an ended thread deletes itself).
    bool serialWorkerRunning() const;
    bool cameraWorkerRunning() const;
    // Runs `released` in `context`'s thread once the wizard's cameras have
    // been released and their thread has ended (or, never started, has gone
    // with the wizard). Asked before the wizard is deleted.
    void whenCamerasReleased(QObject *context, std::function<void()> released);

    // The printer counts as gone once it has been silent this long (before
    // the pace factor): Close then closes the wizard at once.
    static constexpr int PrinterSilenceMs = 5000;
    // Whether no answer has come for that long.
    bool printerSilent() const;
    // Whether the printer was lost: the calibration has ended.
    bool hasLostPrinter() const { return m_printerLost; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

signals:
    void Finish_Photograph();
    void Close_Port();
    void Take_Top_Picture(int id);
    void Take_Bottom_Picture(int id);
    void ChangeCommand(QString command);
    // A streamed picture has been handled; the camera worker may send the next.
    void Frame_Shown();
    // The printer is gone and the calibration has ended.
    void printerLost();

public slots:
    void on_btn_Close_clicked();
    void on_btn_Calibrate_clicked();
    void on_btn_retry_clicked();
    void Animation_Finished(int status);
    void Command_Process();
    void Change_Status(int status);
    bool Delete_Folder(QString path);
    void Take_Calibration_Images();
    void Update_Status(QString respond);
    void Update_Frame(QImage frame);
    void Write_Calibration_Data();
    void Process_Calibration();
    void on_btn_CancelCalibration_clicked();

private:
    QMovie *makeMovie(const QString &name);
    QMovie *makeStepBar(const QString &name);
    void send(const QString &command);
    void startStepBar(QMovie *bar);
    void showStill(const QString &picture);
    void computationEnded(int result, const CalibrationRecord &values);
    void endOnPrinterLoss();
    // Lets go of the cameras without a wait, once; nothing before they start.
    void letCamerasGo();
    static bool running(const QPointer<QThread> &thread);

    int m_shotCount = 0;
    int m_state = 0;
    int m_printerCode = 0;
    int m_result = 0;
    CalibrationRecord m_values{};
    Ui::CalibrationDialog *ui;
    QImage m_preview;
    QSignalMapper *m_animationMapper = nullptr;
    QPointer<QThread> m_cameraThread;
    CVCaptureThread *m_cameraWorker = nullptr;  // nullptr once the cameras are let go of
    bool m_cameraStarted = false;
    QPointer<QThread> m_serialThread;
    QPixmap m_still;
    QPointer<QTimer> m_shotTimer;
    QString m_folder;
    bool m_computing = false;
    QPointer<QThread> m_computation;
    QElapsedTimer m_sinceReply;
    bool m_printerLost = false;

    QMovie *m_step01 = nullptr;
    QMovie *m_step02 = nullptr;
    QMovie *m_step03 = nullptr;
    QMovie *m_step04 = nullptr;
    QMovie *m_step05 = nullptr;
    QMovie *m_stepDone = nullptr;
    QMovie *m_panelHint = nullptr;
    QMovie *m_illustration01 = nullptr;
    QMovie *m_illustration02 = nullptr;
    QMovie *m_illustration03 = nullptr;
    QMovie *m_illustrationDone = nullptr;
    QMovie *m_illustrationFail = nullptr;
    QMovie *m_previewLoading = nullptr;
};
