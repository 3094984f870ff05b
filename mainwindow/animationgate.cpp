/*
 * Pauses a movie when its widget hides and resumes it when the widget shows. The widget's events
 * arrive through an event filter, the movie's own changes through its state signal. Both paths
 * share m_held, which marks a pause made here, so a pause the owner made while the widget was
 * visible is not lifted on the next show.
 */
#include "mainwindow/animationgate.h"

#include <QEvent>
#include <QMovie>
#include <QPointer>
#include <QWidget>

namespace {

class AnimationGate : public QObject
{
public:
    AnimationGate(QMovie *movie, QWidget *shownBy) : QObject(shownBy), m_movie(movie), m_shownBy(shownBy)
    {
        shownBy->installEventFilter(this);
        connect(movie, &QMovie::stateChanged, this, &AnimationGate::stateChanged);
        // A movie that is already running emits no signal for it, so a hidden widget's movie is
        // held from here.
        if (movie->state() == QMovie::Running)
            stateChanged(QMovie::Running);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_shownBy || !m_movie)
            return false;
        if (event->type() == QEvent::Hide && m_movie->state() == QMovie::Running) {
            m_held = true;
            m_movie->setPaused(true);
        } else if (event->type() == QEvent::Show && m_held && m_movie->state() == QMovie::Paused) {
            m_held = false;
            m_movie->setPaused(false);
        }
        return false;
    }

private:
    void stateChanged(QMovie::MovieState state)
    {
        if (state == QMovie::NotRunning) {
            // Without this, a pause the owner makes after a stop and a fresh start could pass for
            // a hold.
            m_held = false;
        } else if (state == QMovie::Running && !m_shownBy->isVisible()) {
            m_held = true;
            m_movie->setPaused(true);
            // A resume (start() or setPaused(false) of a held animation)
            // starts the frame timer once this returns: stopped again before
            // it fires, not one more frame is decoded.
            QMetaObject::invokeMethod(this, [this] {
                if (m_movie && m_held && m_movie->state() == QMovie::Paused)
                    m_movie->setPaused(true);
            }, Qt::QueuedConnection);
        }
    }

    QPointer<QMovie> m_movie;
    QWidget *m_shownBy;
    bool m_held = false;
};

}

void runOnlyWhileShown(QMovie *movie, QWidget *shownBy)
{
    if (movie && shownBy)
        new AnimationGate(movie, shownBy);
}
