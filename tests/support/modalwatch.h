#pragma once
// Acts on a dialog while a modal run (exec) holds the caller: a timer polls
// the top-level windows until a visible one of type T turns up, runs the
// action on it once and stops. Gives up silently after timeoutMs, so a test
// that waits for the action must check its effect itself.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace modalwatch {

template <typename T>
void whenShown(std::function<void(T *)> action, int timeoutMs = 5000)
{
    auto *timer = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action, timeoutMs]() {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            T *dialog = qobject_cast<T *>(window);
            if (dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                delete clock;
                action(dialog);
                return;
            }
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start();
}

}
