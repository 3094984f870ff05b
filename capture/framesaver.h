#pragma once
// What the two picture savers share: one camera's series of scan pictures,
// each cropped to the camera's region and written as a numbered JPEG file
// into the working folder. The savers live in worker threads and are driven
// only through queued signals, so every member here is touched by the
// saver's own thread alone after construction.
#include "capture/cameracrop.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariant>

// Path of the picture numbered `n` of a camera's series: the folder, then
// "/<camera>_000" and n for n up to 9, else "/<camera>_00" and n, then
// ".jpg" (so 0 to 99 come out as four digits, 0_0000.jpg to 0_0099.jpg, and
// from 100 on with five or more). `camera` is '0' for the bottom camera and
// '1' for the top one.
//
// With the alternative picture set (a series of 34 of which 30 are kept,
// for qualities 0 and 1) pictures 2 to 31 take the names of 0 to 29 and the
// others are dropped: the result is then empty.
QString scanPicturePath(const QString &folder, char camera, int n, bool alternativeSet = false, int quality = 1);

// The part of `picture` that `region` covers. A region of no width and no
// height stands for the whole picture; edges given in the wrong order are
// put right; what lies outside the picture comes out black. When the region
// lies inside the picture the result shares the picture's pixels, so it must
// not outlive `picture`.
QImage cropScanPicture(const QImage &picture, const cameracrop &region);

// Writes `picture` as a JPEG file of quality 100 at `path`: beside it first,
// then renamed over it, so that a failed write leaves no file and never an
// empty or partial one under the name. On failure `error` says why.
bool writeScanPicture(const QImage &picture, const QString &path, QString *error);

// The text a failed save is reported with to the person scanning.
QString scanPictureNotSavedMessage();

class FrameSaver : public QObject
{
    Q_OBJECT

public:
    // The working folder of a scan session: "/temp" in the application-data
    // folder.
    static QString workingFolder();

    // How one saver names itself: its class ("SaveImgT"), its letter ("T"),
    // its camera in words ("Top") and the file-name digit ('1').
    struct Identity {
        const char *className;
        const char *letter;
        const char *camera;
        char digit;
    };

    // Pictures of the series that could not be written since the series
    // began (construction or a reset). Read it in the saver's thread.
    int failedPictures() const { return m_failed; }

signals:
    // A picture of the series could not be written; `message` names the file
    // and the cause. Its number stays unused.
    void signalSaveImgFailed(QString message);

protected:
    FrameSaver(const Identity &identity, const QString &folder, QObject *parent);
    ~FrameSaver() override;

    // Saves the picture numbered `count` and advances the count, whether or
    // not the picture could be written.
    void savePicture(const QImage &picture, int &count, bool alternativeSet, int quality);
    // A new series: numbered from 0 again, with no failure counted.
    void restartSeries(int &count);
    void takeRegion(const QVariant &variant, const char *slotName);

    QString imageDir;
    cameracrop region;

private:
    Identity m_id;
    int m_failed = 0;
};
