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

// The name a picture is written under beside its own until it is complete,
// as QTemporaryFile's template: the hidden, marked start of an export's
// temporaries (OutputSet::temporaryPrefix), then six random letters in
// place of the X's (".0_0003.jpg.tmp-XXXXXX").
QString scanPictureTemporaryTemplate(const QString &fileName);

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

// One camera's picture saver: the camera is a parameter, everything else is
// the same for both. `SaveImgT` and `SaveImgB` (capture/saveimgt.h,
// capture/saveimgb.h) give its slots their per-camera names.
class FrameSaver : public QObject
{
    Q_OBJECT

public:
    // Which camera's series a saver writes: the bottom camera's pictures are
    // "0_…", the top camera's "1_…".
    enum class Camera { Bottom, Top };

    // The working folder of a scan session: "/temp" in the application-data
    // folder.
    static QString workingFolder();

    FrameSaver(Camera camera, const QString &folder, QObject *parent = nullptr);
    ~FrameSaver() override;

    // Pictures of the series that could not be written since the series
    // began (construction or a reset). Read it in the saver's thread.
    int failedPictures() const { return m_failed; }

public slots:
    // Saves the next picture of the series, cropped to the region, and
    // advances the count whether or not the picture could be written.
    void savePicture(QImage picture);
    // The crop region (a `cameracrop` in the variant); the default region
    // arrives the same way.
    void setRegion(QVariant region);
    void setDefaultRegion(QVariant region);
    // A new series: numbered from 0 again, with no failure counted.
    void restartSeries();
    // Answers, with failuresCounted(), how many pictures of the series could
    // not be written: in the saver's thread, so after every picture given
    // before. `serial` comes back with the answer.
    void countFailures(int serial);
    // The alternative picture set (see scanPicturePath()) and the quality it
    // is cut for.
    void setAlternativeSet(bool enabled);
    void setQualityMode(int quality);

signals:
    // A picture of the series could not be written; `message` names the file
    // and the cause. Its number stays unused.
    void signalSaveImgFailed(QString message);
    // The answer to countFailures().
    void failuresCounted(int serial, int failed);

private:
    void takeRegion(const QVariant &variant, const char *slotName);

    // How a saver names itself in the log and in file names: its class
    // ("SaveImgT"), its letter ("T"), its camera in words ("Top") and the
    // file-name digit ('1').
    struct Identity {
        const char *className;
        const char *letter;
        const char *camera;
        char digit;
    };
    static Identity identityOf(Camera camera);

    QString imageDir;
    cameracrop region;
    Identity m_id;
    int m_count = 0;
    int m_failed = 0;
    bool m_alternativeSet = false;
    int m_quality = 1;
};
