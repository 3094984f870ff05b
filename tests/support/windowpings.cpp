/*
 * Times how quickly another process's window answers pings, over an X connection that the worker
 * thread opens, uses and closes itself. The constructor starts run() and waits until it has
 * connected or given up. run() then sends a ping, waits for the answer with its serial, records
 * the time, sleeps and repeats. The figures pass between threads under m_mutex, while two atomics
 * signal start and stop.
 */
#include "support/windowpings.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    // A failed request gives XCB_ATOM_NONE. The reply belongs to the caller, and free() accepts
    // null.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}

WindowPings::WindowPings(quint32 window, int intervalMs)
{
    // Started in the body, when the members the thread uses are already initialised.
    m_thread = std::thread([this, window, intervalMs] { run(window, intervalMs); });
    // Running once connected, or never.
    while (!m_running && !m_stop)
        std::this_thread::yield();
}

WindowPings::~WindowPings()
{
    m_stop = true;
    m_thread.join();
}

double WindowPings::longestMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With a recorded longest of 12 ms and a ping already 40 ms under way, this returns 40.
    return m_waiting ? std::max(m_longestMs, msBetween(m_sentAt, Clock::now())) : m_longestMs;
}

int WindowPings::answers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_answers;
}

void WindowPings::restart()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_longestMs = 0;
    m_answers = 0;
    // A ping under way counts from now.
    m_sentAt = Clock::now();
}

void WindowPings::run(quint32 window, int intervalMs)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        // Releases the constructor's wait; the destructor can still join the finished thread.
        m_stop = true;
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The answer goes to the root window, to those that listen there for
    // changes of the root itself (or redirect its children, as a window
    // manager does).
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = internAtom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = internAtom(c, "_NET_WM_PING");
    m_running = true;

    const int fd = xcb_get_file_descriptor(c);
    quint32 serial = 0;
    while (!m_stop && !xcb_connection_has_error(c)) {
        // A new number for each ping keeps a late answer from being taken for the current one.
        ++serial;
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = protocols;
        event.data.data32[0] = ping;
        event.data.data32[1] = serial;  // in the timestamp's place: answered as sent
        event.data.data32[2] = window;
        {
            // Stamped before sending, so the measured time includes the trip to the display.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sentAt = Clock::now();
            m_waiting = true;
        }
        // With an empty event mask the server delivers the event to the client that created the
        // window.
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        // xcb buffers requests; without the flush the ping could stay here while the loop waits
        // for its answer.
        xcb_flush(c);
        bool answered = false;
        while (!answered && !m_stop && !xcb_connection_has_error(c)) {
            // Empties xcb's own queue before polling, because events already read from the socket
            // would not make it readable again.
            while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
                // The top bit marks an event sent by another client: 0xa1 masked with 0x7f is
                // 0x21, a client message.
                if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto *reply = reinterpret_cast<const xcb_client_message_event_t *>(e);
                    answered = answered
                               || (reply->type == protocols && reply->data.data32[0] == ping
                                   && reply->data.data32[1] == serial);
                }
                std::free(e);
            }
            if (answered)
                break;
            // The 10 ms limit lets the loop notice m_stop even when nothing arrives.
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 10);
        }
        // The wait also ends on a stop or a lost connection; then no answer is counted.
        if (answered) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_waiting = false;
            // restart() may have moved m_sentAt during the wait, so only the time since then
            // counts.
            m_longestMs = std::max(m_longestMs, msBetween(m_sentAt, Clock::now()));
            ++m_answers;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    }
    m_running = false;
    xcb_disconnect(c);
}
