#pragma once
// The reconstruction driver: a thread whose run turns the picture series
// into the point clouds and then the textured mesh.
#include <QString>
#include <QThread>

class BuildCloud : public QThread
{
    Q_OBJECT

public:
    explicit BuildCloud(QObject *parent = nullptr);

public slots:
    void cloudDoWork(int quality);
    void resetBuildCloud();
    void setCalibrationPara(QString text);
    // Asks a running reconstruction to break off; returns at once.
    void stopAlgorithmCloud();

signals:
    void signalCloudDone(int result);
    void signalModelDone(int result);
    void signalAlgoStage(int stage);
    void signalSetErrorStringCloud(QString text);

protected:
    void run() override;
};
