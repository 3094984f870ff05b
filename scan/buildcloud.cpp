#include "scan/buildcloud.h"

#include <QDebug>

BuildCloud::BuildCloud(QObject *parent) : QThread(parent) {}

void BuildCloud::cloudDoWork(int quality)
{
    qDebug() << "cloudDoWork" << quality;
}

void BuildCloud::resetBuildCloud()
{
    qDebug() << "resetBuildCloud";
    emit signalAlgoStage(0);
}

void BuildCloud::setCalibrationPara(QString)
{
    qDebug() << "setCalibrationPara";
}

void BuildCloud::stopAlgorithmCloud()
{
    qDebug() << "stopAlgorithmCloud";
}

void BuildCloud::run()
{
    qDebug() << "BuildCloud run";
}
