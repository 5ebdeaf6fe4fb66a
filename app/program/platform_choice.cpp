/*
 * Asks for X11 first only when no platform was requested, the session looks like Wayland and
 * DISPLAY is set; otherwise empty.
 */
#include "program/platform_choice.h"

namespace startup {

QByteArray preferredPlatform(const QByteArray& requested, const QByteArray& waylandDisplay,
                             const QByteArray& sessionType, const QByteArray& x11Display) {
    const bool wayland = !waylandDisplay.isEmpty() || sessionType == "wayland";
    if (!requested.isEmpty() || !wayland || x11Display.isEmpty()) {
        return {};
    }
    return QByteArrayLiteral("xcb;wayland");
}

}  // namespace startup
