#include "capture/picturesavers.h"

#include "capture/saveimgb.h"
#include "capture/saveimgt.h"

#include <initializer_list>

PictureSavers::PictureSavers(const QString &folder)
    : m_saveImgT(new SaveImgT(folder)), m_saveImgB(new SaveImgB(folder))
{
    m_saveImgT->moveToThread(&m_saveImgThreadT);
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

int PictureSavers::failedPictures() const
{
    int failed = 0;
    for (FrameSaver *saver : std::initializer_list<FrameSaver *>{m_saveImgB, m_saveImgT}) {
        if (!saver)
            continue;
        int n = 0;
        QMetaObject::invokeMethod(saver, [saver] { return saver->failedPictures(); }, Qt::BlockingQueuedConnection,
                                  &n);
        failed += n;
    }
    return failed;
}

void PictureSavers::stop()
{
    m_saveImgThreadT.quit();
    m_saveImgThreadT.wait();
    m_saveImgThreadB.quit();
    m_saveImgThreadB.wait();
    // Each saver went with its thread.
    m_saveImgT = nullptr;
    m_saveImgB = nullptr;
}
