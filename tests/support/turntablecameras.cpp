/*
 * Fills one folder per camera with a device.ini and pictures named by printer angle. addCamera
 * makes the folder whose path writeScene or writeBoard then takes, and scanAngles can supply the
 * angles for either. Both writers name their files through pictureFile, so a scene and a board
 * written for the same angle in one folder share a file name.
 */
#include "support/turntablecameras.h"

#include "app/constants.h"

#include <QDir>
#include <QSettings>

#include <opencv2/imgproc.hpp>

namespace turntablecameras {

namespace {

// The file of the picture for a printer angle: "-12.jpg", "-354.jpg".
QString pictureFile(const QString &folder, double printerAngle)
{
    // Ten significant digits without trailing zeros: -360/7 becomes "-51.42857143.jpg".
    return QDir(folder).filePath(QString::number(printerAngle, 'g', 10) + QStringLiteral(".jpg"));
}

}

QString addCamera(const QString &root, int camera)
{
    const QString folder = QDir(root).filePath(camera == 0 ? QStringLiteral("cam-b") : QStringLiteral("cam-t"));
    if (!QDir().mkpath(folder))
        return QString();
    QSettings ini(folder + QStringLiteral("/device.ini"), QSettings::IniFormat);
    ini.setValue("name", camera == 0 ? BottomCameraName : TopCameraName);
    ini.setValue("vendorId", CameraVidDec);
    ini.setValue("productId", camera == 0 ? BottomCameraPidDec : TopCameraPidDec);
    ini.setValue("uniqueId", QDir(folder).dirName());
    ini.setValue("turntable", true);
    // Height comes first because the frame is the portrait picture lying on its side.
    ini.setValue("frameSize", QStringLiteral("%1x%2").arg(recon::FullPictureHeight).arg(recon::FullPictureWidth));
    // Writes the file now, so that status() below can report a failed write.
    ini.sync();
    return ini.status() == QSettings::NoError ? folder : QString();
}

bool writeScene(const QString &folder, const synthscan::Scene &scene, const synthscan::Rig &rig,
                const synthscan::ScanOptions &options, int camera, const std::vector<double> &printerAngles)
{
    // Built once for all angles, since its viewing rays do not depend on the turntable angle.
    const synthscan::CameraPictures pictures(rig, options, camera);
    for (double angle : printerAngles) {
        // Printer angle -12 is rendered at +12 but saved as "-12.jpg".
        cv::Mat frame;
        // The printer counts a turn the other way round from the reconstruction.
        cv::rotate(pictures.at(scene, -angle), frame, cv::ROTATE_90_COUNTERCLOCKWISE);
        // Stops at the first failure; pictures already written stay in the folder.
        if (!synthscan::writePicture(frame, pictureFile(folder, angle).toStdString(), options.jpegQuality))
            return false;
    }
    return true;
}

bool writeBoard(const QString &folder, const synthboard::VirtualCamera &camera, const std::vector<double> &printerAngles)
{
    // Unlike in writeScene, the printer angle goes to renderView without a change of sign.
    for (double angle : printerAngles)
        if (!synthboard::writePicture(pictureFile(folder, angle),
                                      synthboard::asCameraFrame(synthboard::renderView(camera, angle))))
            return false;
    return true;
}

std::vector<double> scanAngles(int ticks)
{
    std::vector<double> angles;
    // Four ticks give 0, -90, -180 and -270; -360 is left out as it repeats 0. Zero or fewer ticks
    // give an empty list.
    for (int k = 0; k < ticks; ++k)
        angles.push_back(-360.0 * k / ticks);
    return angles;
}

}
