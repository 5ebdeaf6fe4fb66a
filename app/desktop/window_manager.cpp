#include "desktop/window_manager.h"

#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <span>
#include <string_view>
#include <thread>

#include "desktop/x11_connection.h"

namespace {

// The window property through which Qt's X11 platform takes a window's EWMH types when it
// creates the native window, and its value for the utility type.
constexpr const char* kX11WindowTypeProperty = "_q_xcb_wm_window_type";
constexpr int kX11UtilityType = 0x20;
constexpr auto kPollInterval = std::chrono::milliseconds(5);
constexpr std::uint32_t kCardinalsInExtents = 4;  // left, right, top, bottom
constexpr std::uint32_t kMostAtomsRead = 1024;

xcb_atom_t atom(xcb_connection_t* c, std::string_view name) {
    const X11Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

X11Reply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type,
                                            std::uint32_t length) {
    return X11Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, name, type, 0, length), nullptr));
}

// Whether the running window manager lists the request among what it supports (_NET_SUPPORTED on
// the root window); without a window manager the list is not there at all.
bool offersFrameRequest(xcb_connection_t* c, xcb_window_t root, xcb_atom_t request) {
    const auto supported = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, kMostAtomsRead);
    if (!supported || supported->format != 32) {
        return false;
    }
    const std::span atoms(static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get())),
                          static_cast<std::size_t>(xcb_get_property_value_length(supported.get())) /
                              sizeof(xcb_atom_t));
    for (const xcb_atom_t a : atoms) {
        if (a == request) {
            return true;
        }
    }
    return false;
}

std::optional<QMargins> readExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    const auto reply = property(c, window, extents, XCB_ATOM_CARDINAL, kCardinalsInExtents);
    if (!reply || reply->format != 32 ||
        static_cast<std::uint32_t>(xcb_get_property_value_length(reply.get())) !=
            kCardinalsInExtents * sizeof(std::uint32_t)) {
        return std::nullopt;
    }
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

}  // namespace

void markAsUtilityWindow(QWidget* window) {
    if (x11Connection() == nullptr || window->testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    // A top-level window is native anyway; asking for it makes the toolkit's window object now,
    // while the native window is still to be created.
    window->setAttribute(Qt::WA_NativeWindow);
    QWindow* handle = window->windowHandle();
    if (handle != nullptr && handle->handle() == nullptr) {
        handle->setProperty(kX11WindowTypeProperty, kX11UtilityType);
    }
}

std::optional<QMargins> frameBeforeShow(QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (c == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());  // the native window, not shown
    const X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry) {
        return std::nullopt;
    }
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !offersFrameRequest(c, geometry->root, request)) {
        return std::nullopt;
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    // The answer is a property on the window; Qt's own event reader takes the notification, so
    // the property is read until it is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameRequestWaitMs);
    do {
        if (const std::optional<QMargins> margins = readExtents(c, id, extents)) {
            // The window manager counts device pixels.
            const qreal ratio = window->devicePixelRatioF();
            auto logical = [ratio](int px) { return static_cast<int>(std::lround(px / ratio)); };
            return QMargins(logical(margins->left()), logical(margins->top()),
                            logical(margins->right()), logical(margins->bottom()));
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}
