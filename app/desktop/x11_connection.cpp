/*
 * Hands out the X server connection the toolkit already holds, but only when a GUI application
 * exists and its platform plugin is xcb.
 */
#include "desktop/x11_connection.h"

#include <QGuiApplication>
#include <string_view>

namespace {

constexpr std::string_view kX11Platform = "xcb";

}  // namespace

xcb_connection_t* x11Connection() {
    if (qGuiApp == nullptr ||
        QGuiApplication::platformName() !=
            QLatin1String(kX11Platform.data(), static_cast<qsizetype>(kX11Platform.size()))) {
        return nullptr;
    }
    // Still null on xcb when the toolkit offers no X11 native interface.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}
