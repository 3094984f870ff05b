#include "support/scancameras.h"

#include "app/constants.h"
#include "support/syntheticscan.h"

#include <QDir>
#include <QSettings>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

QString writeCamera(const QString &dir, const QString &name, const QString &productIdDec, int camera)
{
    if (!QDir().mkpath(dir))
        return QStringLiteral("cannot make %1").arg(dir);
    {
        QSettings ini(dir + QStringLiteral("/device.ini"), QSettings::IniFormat);
        ini.setValue("name", name);
        ini.setValue("vendorId", CameraVidDec);
        ini.setValue("productId", productIdDec);
        ini.setValue("uniqueId", QDir(dir).dirName());
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return QStringLiteral("cannot write %1/device.ini").arg(dir);
    }
    synthscan::Scene scene;
    synthscan::Cylinder cylinder;
    cylinder.radius = 30.0;
    cylinder.height = 50.0;
    scene.cylinders.push_back(cylinder);
    synthscan::ScanOptions options;
    options.scale = 0.25;
    const cv::Mat portrait = synthscan::renderPicture(scene, synthscan::Rig::builtIn(), options, camera, 0);
    cv::Mat full, landscape;
    cv::resize(portrait, full, cv::Size(1944, 2592), 0, 0, cv::INTER_LINEAR);
    // The capture turns each frame a quarter clockwise; the camera gives it
    // a quarter the other way.
    cv::rotate(full, landscape, cv::ROTATE_90_COUNTERCLOCKWISE);
    const QString picture = dir + QStringLiteral("/0000.jpg");
    if (!synthscan::writePicture(landscape, picture.toStdString(), 85))
        return QStringLiteral("cannot write %1").arg(picture);
    return QString();
}

}

QString writeScanCameras(const QString &root)
{
    QString error = writeCamera(root + QStringLiteral("/cam-b"), BottomCameraName, BottomCameraPidDec, 0);
    if (error.isEmpty())
        error = writeCamera(root + QStringLiteral("/cam-t"), TopCameraName, TopCameraPidDec, 1);
    return error;
}
