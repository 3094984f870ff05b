#pragma once
// Acts on a dialog while a modal run (exec) holds the caller: a timer polls
// the top-level windows until a visible one of type T turns up, runs the
// action on it once and stops. The dialog must be seen on two ticks in a row:
// showing a splash-type window outside the application's own event loop
// processes events once inside show(), before exec() has started its loop,
// and a dialog closed then would leave exec() waiting for ever. Gives up silently after timeoutMs, so a test
// that waits for the action must check its effect itself.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace modalwatch {

template <typename T>
void whenShown(std::function<void(T *)> action, int timeoutMs = 5000)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("modalwatch"));
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    auto sightings = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, sightings, action, timeoutMs]() {
        T *found = nullptr;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            T *dialog = qobject_cast<T *>(window);
            if (dialog && dialog->isVisible()) {
                found = dialog;
                break;
            }
        }
        if (found && ++*sightings >= 2) {
            // The action may run a modal loop of its own; work from a copy
            // so nothing of this watch is touched after it.
            const auto act = action;
            timer->stop();
            timer->deleteLater();
            act(found);
            return;
        }
        if (!found)
            *sightings = 0;
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Drops every watch still waiting, so one test's leftover never acts on the
// next test's dialog (call it from cleanup()).
inline void cancelAll()
{
    const auto timers = qApp->findChildren<QTimer *>(QStringLiteral("modalwatch"), Qt::FindDirectChildrenOnly);
    for (QTimer *timer : timers) {
        timer->stop();
        timer->deleteLater();
    }
}

}
