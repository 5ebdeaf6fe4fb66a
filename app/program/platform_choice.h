// Which windowing platform the program asks Qt for.
#pragma once

#include <QByteArray>

namespace startup {

// On a Wayland desktop a client cannot place its own windows (centred, back where they were) or
// raise them; under the desktop's X server (XWayland) it can. So with no platform asked for and
// an X display offered beside Wayland, the X11 platform comes first, and Wayland is the fallback
// when the X server cannot be reached. Empty: leave Qt's own choice alone.
[[nodiscard]] QByteArray preferredPlatform(const QByteArray& requested,
                                           const QByteArray& waylandDisplay,
                                           const QByteArray& sessionType,
                                           const QByteArray& x11Display);

}  // namespace startup
