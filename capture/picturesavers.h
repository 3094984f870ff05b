#pragma once
// The two picture savers of a scan session, each in a thread of its own:
// made and started together, stopped together (the top camera's first),
// each saver deleted as its thread ends. Everything reaches a saver queued
// in its thread, in the order it was sent.
#include <QString>
#include <QThread>

class SaveImgB;
class SaveImgT;

class PictureSavers
{
public:
    // Both savers write into `folder`.
    explicit PictureSavers(const QString &folder);
    ~PictureSavers();

    PictureSavers(const PictureSavers &) = delete;
    PictureSavers &operator=(const PictureSavers &) = delete;

    SaveImgT *saveImgT() const { return m_saveImgT; }
    SaveImgB *saveImgB() const { return m_saveImgB; }
    QThread &saveImgThreadT() { return m_saveImgThreadT; }
    QThread &saveImgThreadB() { return m_saveImgThreadB; }

    // Asks each saver, in its thread, how many pictures it could not write
    // since its series began: each answers with failuresCounted(serial, n)
    // once it has written what it was given before. Never waits; the number
    // of savers asked (none once they are stopped).
    int askFailedPictures(int serial) const;

    // Asks both threads to end and waits for them without a time limit;
    // their savers are deleted as they end, and null from then on.
    void stop();

private:
    QThread m_saveImgThreadT;
    QThread m_saveImgThreadB;
    SaveImgT *m_saveImgT = nullptr;
    SaveImgB *m_saveImgB = nullptr;
};
