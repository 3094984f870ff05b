/*
 * Builds the crop bands, loading animations and settings dialog in the constructor's initialiser
 * list. The animations are attached to their labels but not started here.
 */
#include "capture/camerapages.h"

#include "capture/resizerubberband.h"
#include "capture/setcameradialog.h"

#include <QLabel>
#include <QMovie>

namespace {

ResizeRubberBand *hiddenBand(QWidget *picture)
{
    auto *band = new ResizeRubberBand(picture);
    // An explicit hide keeps the band hidden when its picture is shown later.
    band->hide();
    return band;
}

QMovie *loadingMovie(const QString &animation, QLabel *shownBy)
{
    auto *movie = new QMovie(animation);
    movie->setScaledSize(QSize(72, 72));
    shownBy->setMovie(movie);
    return movie;
}

}

CameraPages::CameraPages(QWidget *picture1, QWidget *picture2, QLabel *loading1, QLabel *loading2,
                         const QString &animation)
    : m_setCameraDialog(new SetCameraDialog(nullptr)),
      m_band1(hiddenBand(picture1)),
      m_band2(hiddenBand(picture2)),
      m_movieCameraLoading1(loadingMovie(animation, loading1)),
      m_movieCameraLoading2(loadingMovie(animation, loading2))
{
}

CameraPages::~CameraPages()
{
    // The bands go with their pictures.
    delete m_setCameraDialog;
    // QLabel::setMovie takes no ownership and the movies have no parent, so nothing else deletes
    // them.
    delete m_movieCameraLoading1;
    delete m_movieCameraLoading2;
}
