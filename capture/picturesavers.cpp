/*
 * Gives each of two savers a running thread, passes it requests as queued calls, and ends the
 * threads one after the other.
 */
#include "capture/picturesavers.h"

#include "capture/saveimgb.h"
#include "capture/saveimgt.h"

#include <initializer_list>

PictureSavers::PictureSavers(const QString &folder)
    : m_saveImgT(new SaveImgT(folder)), m_saveImgB(new SaveImgB(folder))
{
    m_saveImgT->moveToThread(&m_saveImgThreadT);
    // The deferred delete still runs as the thread finishes, so wait() returns only once the saver
    // is gone.
    QObject::connect(&m_saveImgThreadT, &QThread::finished, m_saveImgT, &QObject::deleteLater);
    m_saveImgThreadT.start(QThread::InheritPriority);
    m_saveImgB->moveToThread(&m_saveImgThreadB);
    QObject::connect(&m_saveImgThreadB, &QThread::finished, m_saveImgB, &QObject::deleteLater);
    m_saveImgThreadB.start(QThread::InheritPriority);
}

PictureSavers::~PictureSavers()
{
    stop();
}

int PictureSavers::askFailedPictures(int serial) const
{
    int asked = 0;
    for (FrameSaver *saver : std::initializer_list<FrameSaver *>{m_saveImgB, m_saveImgT}) {
        if (!saver)
            continue;
        ++asked;
        // The saver is also the context object: a call still pending when it is deleted is
        // dropped.
        QMetaObject::invokeMethod(saver, [saver, serial] { saver->countFailures(serial); }, Qt::QueuedConnection);
    }
    return asked;
}

void PictureSavers::stop()
{
    m_saveImgThreadT.quit();
    m_saveImgThreadT.wait();
    m_saveImgThreadB.quit();
    m_saveImgThreadB.wait();
    // Each saver went with its thread.
    m_saveImgT = nullptr;
    // With null pointers, askFailedPictures() skips both savers and returns 0.
    m_saveImgB = nullptr;
}
