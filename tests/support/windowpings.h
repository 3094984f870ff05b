#pragma once
// How long another process's window keeps its events waiting, seen from
// outside: a ping (_NET_WM_PING, as a window manager sends to find a window
// that hangs) goes to the window again and again from a thread of its own,
// one at a time, and each answer is timed on the monotonic clock. The
// toolkit answers a ping from the window's thread as it handles its events,
// so the longest wait for an answer is the longest turn of that thread away
// from its events (what a click or a close request waits), plus a round
// trip through the display.
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

class WindowPings
{
public:
    // Starts pinging `window` on the display of DISPLAY, a new ping
    // `intervalMs` after each answer.
    explicit WindowPings(quint32 window, int intervalMs = 5);
    ~WindowPings();
    WindowPings(const WindowPings &) = delete;
    WindowPings &operator=(const WindowPings &) = delete;

    // Connected to the display and pinging.
    bool running() const { return m_running; }
    // The longest wait for an answer since the start or the last restart(),
    // in milliseconds; a ping not answered yet counts for as long as it has
    // waited.
    double longestMs() const;
    // Answers since the start or the last restart().
    int answers() const;
    // Forgets the figures so far.
    void restart();

private:
    using Clock = std::chrono::steady_clock;
    void run(quint32 window, int intervalMs);

    mutable std::mutex m_mutex;
    double m_longestMs = 0;
    int m_answers = 0;
    bool m_waiting = false;
    Clock::time_point m_sentAt;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
