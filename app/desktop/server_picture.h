// A window's picture handed to the X server while the window is put away, which the server then
// paints by itself the moment the window is shown again, before the program has painted a thing:
// the window opens with its picture whole, as an empty window opens with its colour. It is the
// window's background only from its showing to its first paint; after that, the window has none,
// as every window of the toolkit. On X11 only; elsewhere nothing is kept and the window paints as
// ever.
#pragma once

#include <QSize>
#include <cstdint>

class QImage;
class QWidget;

class ServerPicture {
public:
    ServerPicture() = default;
    ~ServerPicture();
    ServerPicture(const ServerPicture&) = delete;
    ServerPicture& operator=(const ServerPicture&) = delete;

    // Hands the server `picture` (Format_RGB32, the window's size in device pixels) for the
    // window, which must exist natively. False, with nothing kept, where the server cannot take
    // it: not on X11, a window of another depth or pixel layout, or no memory left on the server.
    bool keep(const QWidget& window, const QImage& picture);
    // Lets the server's copy go.
    void forget();
    [[nodiscard]] bool isKept() const { return m_pixmap != 0; }

    // The window is about to be shown: its background becomes the kept picture. False when none
    // is kept, or it no longer fits the window.
    bool paintAtShow(const QWidget& window);
    // The window has painted itself: it has no background again.
    void stopPainting(const QWidget& window);

private:
    std::uint32_t m_pixmap = 0;
    QSize m_size;  // device pixels
};
