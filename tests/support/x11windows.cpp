/*
 * Talks to the X server through xcb so that a test can find and drive the windows of another
 * program. The calls share no state but the server's own: a call opens a connection, does its work
 * and closes it again, except that holdDisplayOpen keeps one in a static. Window ids found by
 * windowsOfProcess go into geometry, focus, raise and requestClose, and positions worked out from
 * geometry can go into click and drag. Typed keys go wherever the focus is, so focus comes before
 * typeText. A display that cannot be opened gives an empty result or false, not a crash.
 */
#include "support/x11windows.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace x11 {
namespace {

// Waits for the server's answer. The 0 asks the server to create the atom if it does not exist
// yet, so XCB_ATOM_NONE comes back only when the request itself fails.
xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Reads at most 1024 units of four bytes, so a value longer than 4096 bytes is cut. A property
// that is missing or of another type has no value bytes, and a window that is gone gives no reply;
// all three end as an empty array, which callers tell by its size.
QByteArray property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, type, 0, 1024), nullptr);
    QByteArray value;
    if (reply) {
        // Copies the bytes, because the value lies inside the reply that is freed next.
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}

}

QList<TopLevelWindow> windowsOfProcess(qint64 pid)
{
    QList<TopLevelWindow> found;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    // xcb reports a failed connect through an error state on the returned object, and that object
    // still has to be disconnected to free it.
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return found;
    }
    const xcb_atom_t pidAtom = internAtom(c, "_NET_WM_PID");
    const xcb_atom_t nameAtom = internAtom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8Atom = internAtom(c, "UTF8_STRING");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // Lists the direct children of the first screen's root and goes no deeper, so a window that a
    // window manager has put inside a frame is not looked at itself.
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        for (int i = 0; i < count; ++i) {
            const QByteArray pidValue = property(c, children[i], pidAtom, XCB_ATOM_CARDINAL);
            // A 32-bit property value takes four bytes; a window without a process id gives none
            // and is passed over.
            if (pidValue.size() < 4)
                continue;
            quint32 windowPid = 0;
            // Copied rather than cast, as the byte array promises no alignment for a 32-bit read.
            std::memcpy(&windowPid, pidValue.constData(), 4);
            if (qint64(windowPid) != pid)
                continue;
            TopLevelWindow w;
            w.id = children[i];
            w.title = QString::fromUtf8(property(c, children[i], nameAtom, utf8Atom));
            xcb_get_window_attributes_reply_t *attrs =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
            // The window can vanish between the tree query and this one. Then there are no
            // attributes, and it is still listed, as not viewable.
            w.viewable = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attrs);
            const QByteArray owner = property(c, children[i], XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
            // Without the property the field keeps its default of 0.
            if (owner.size() >= 4)
                std::memcpy(&w.transientFor, owner.constData(), 4);
            found.append(w);
        }
        std::free(tree);
    }
    xcb_disconnect(c);
    return found;
}

bool holdDisplayOpen()
{
    // Lives across calls, so later calls return at once with the same connection. After a failure
    // it is null again and the next call makes a new attempt.
    static xcb_connection_t *held = nullptr;
    if (!held) {
        held = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(held)) {
            xcb_disconnect(held);
            held = nullptr;
        }
    }
    return held != nullptr;
}

// True means that the server accepted the event, not that the window has closed: the program may
// take its time, ask its user or ignore the message. A window id that no longer exists gives
// false.
bool requestClose(quint32 window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    // The data is read as 32-bit values, which lets the server swap bytes for a client of another
    // byte order.
    event.format = 32;
    event.window = window;
    // The protocol convention puts WM_PROTOCOLS in the type, the wanted protocol in the first data
    // value and a time stamp in the second.
    event.type = internAtom(c, "WM_PROTOCOLS");
    event.data.data32[0] = internAtom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so the server has taken the request before the connection
    // goes: a busy server that first sees a connection closed drops what
    // it had not yet read of it.
    xcb_generic_error_t *e = xcb_request_check(
        c, xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event)));
    const bool ok = !e;
    std::free(e);
    xcb_disconnect(c);
    return ok;
}

// A window's own x and y are relative to its parent, so the position comes from translating its
// corner (0, 0) to the root, and only the size from the geometry reply. If either reply is
// missing, the rectangle stays empty.
QRect geometry(quint32 window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    QRect rect;
    if (c && !xcb_connection_has_error(c)) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        xcb_translate_coordinates_reply_t *t =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, screen->root, 0, 0), nullptr);
        if (g && t)
            rect = QRect(t->dst_x, t->dst_y, g->width, g->height);
        std::free(g);
        std::free(t);
    }
    if (c)
        xcb_disconnect(c);
    return rect;
}

bool click(const QPoint &screenPosition)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // Waits for the server's verdict on the event before the next is sent. Coordinates are cut to
    // 16 bits, the protocol's size for them.
    auto fake = [&](uint8_t type, uint8_t detail, int x, int y) {
        return xcb_request_check(c, xcb_test_fake_input_checked(c, type, detail, XCB_CURRENT_TIME, screen->root,
                                                                int16_t(x), int16_t(y), 0));
    };
    const int x = screenPosition.x();
    const int y = screenPosition.y();
    // A braced list is evaluated from left to right, which fixes the order: move, press, release,
    // move away. On a screen of 1920 x 1080 the pointer ends at (1919, 1079).
    xcb_generic_error_t *errors[] = {fake(XCB_MOTION_NOTIFY, 0, x, y), fake(XCB_BUTTON_PRESS, 1, x, y),
                                     fake(XCB_BUTTON_RELEASE, 1, x, y),
                                     fake(XCB_MOTION_NOTIFY, 0, screen->width_in_pixels - 1,
                                          screen->height_in_pixels - 1)};
    bool ok = true;
    // Goes through the whole list even after a failure, so that the later errors are freed too.
    for (xcb_generic_error_t *e : errors) {
        ok = ok && !e;
        std::free(e);
    }
    xcb_disconnect(c);
    return ok;
}

// With 10 steps the server gets 13 events: a move to the start, the press, ten moves and the
// release. At 15 ms after each, the call takes at least 195 ms.
bool drag(const QPoint &from, const QPoint &to, int steps)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    bool ok = true;
    auto fake = [&](uint8_t type, uint8_t detail, const QPoint &p) {
        xcb_generic_error_t *e = xcb_request_check(
            c, xcb_test_fake_input_checked(c, type, detail, XCB_CURRENT_TIME, screen->root, int16_t(p.x()),
                                           int16_t(p.y()), 0));
        // A failure is remembered but does not stop the drag, so the release is still sent and the
        // button is not left down.
        ok = ok && !e;
        std::free(e);
        // A hand moves over time; the program sees each step as its own event.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    };
    fake(XCB_MOTION_NOTIFY, 0, from);
    fake(XCB_BUTTON_PRESS, 1, from);
    // A count of zero or less becomes one step, which also keeps the division below from dividing
    // by zero.
    const int n = qMax(1, steps);
    // Multiplies before dividing to keep the precision: from (0, 0) to (100, 50) in 10 steps, step
    // 3 is (300, 150) / 10 = (30, 15). The last step lands exactly on the end point.
    for (int i = 1; i <= n; ++i)
        fake(XCB_MOTION_NOTIFY, 0, from + (to - from) * i / n);
    fake(XCB_BUTTON_RELEASE, 1, to);
    xcb_disconnect(c);
    return ok;
}

// The server refuses focus for a window that is not viewable, which gives false here. Should the
// window be hidden later, the focus passes to its parent.
bool focus(quint32 window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    xcb_generic_error_t *e =
        xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME));
    const bool ok = !e;
    std::free(e);
    xcb_disconnect(c);
    return ok;
}

// A character without a key is skipped and the rest is still typed, so false can come with part of
// the text entered.
bool typeText(const QString &text)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    const int firstCode = setup->min_keycode;
    // Both ends count: codes 8 to 255 make 248 keys.
    const int codeCount = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(codeCount)), nullptr);
    if (!map) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    // The key and whether Shift is needed for a keysym: the first two levels only.
    auto find = [&](xcb_keysym_t sym, bool *shifted) -> int {
        // The table has one row of perCode keysyms for a key, so with 7 a row, key 2 at level 1 is
        // entry 15. The level is the outer loop, so a key that gives the symbol without Shift is
        // preferred over one that needs it.
        for (int level = 0; level < qMin(2, perCode); ++level)
            for (int k = 0; k < codeCount; ++k)
                if (syms[k * perCode + level] == sym) {
                    *shifted = level == 1;
                    return firstCode + k;
                }
        // Zero can stand for not found, because X keycodes start at 8.
        return 0;
    };
    // Sent unchecked: the result of typeText tells of missing keys, not of events the server
    // refused.
    auto fake = [&](uint8_t type, int code) {
        xcb_test_fake_input(c, type, uint8_t(code), XCB_CURRENT_TIME, screen->root, 0, 0, 0);
    };
    bool unused = false;
    const int shiftCode = find(0xffe1, &unused); // Shift_L
    bool ok = shiftCode != 0;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        // Printable ASCII characters have keysyms equal to their codes, so 'A' is 0x41. Other
        // characters apart from tab and newline become 0 and count as having no key.
        const xcb_keysym_t sym = u == '\t' ? 0xff09 : u == '\n' ? 0xff0d : (u >= 0x20 && u < 0x7f ? u : 0);
        bool shifted = false;
        const int code = sym ? find(sym, &shifted) : 0;
        if (!code) {
            ok = false;
            continue;
        }
        // Shift is held for this one character only, so the next one starts from an unshifted
        // keyboard.
        if (shifted)
            fake(XCB_KEY_PRESS, shiftCode);
        fake(XCB_KEY_PRESS, code);
        fake(XCB_KEY_RELEASE, code);
        if (shifted)
            fake(XCB_KEY_RELEASE, shiftCode);
        // A round trip per character: the server has taken it before the next.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    // The keysym table lies inside this reply, so it must outlive the last search.
    std::free(map);
    xcb_disconnect(c);
    return ok;
}

// With no sibling named, the window goes to the top of the whole stack. Where a window manager
// handles such requests itself, true only means that the request was accepted.
bool raise(quint32 window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    // The request takes one value for each bit set in its mask; here that is a single one.
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_generic_error_t *e =
        xcb_request_check(c, xcb_configure_window_checked(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above));
    const bool ok = !e;
    std::free(e);
    xcb_disconnect(c);
    return ok;
}

}
