/*
 * Hands a window's picture to the X server as a pixmap, which is the window's background from its
 * showing to its first paint. keep first lets any pixmap it holds go, then copies the image, band
 * of rows by band of rows, into a new pixmap of the window's depth. It does this only where the
 * server lays out pixels as the image lies in memory. paintAtShow sets the background only when
 * the kept size still matches the window in device pixels, and stopPainting takes it off again.
 * The order is keep while the window is put away, paintAtShow just before it is shown, and
 * stopPainting once it has painted.
 */
#include "desktop/server_picture.h"

#include <QImage>
#include <QWidget>
#include <algorithm>

#include "desktop/x11_connection.h"

namespace {

// Each request carries at most this many bytes of the picture, so that the toolkit's own
// requests are not held up behind one long write.
constexpr std::uint32_t kMostBytesPerRequest = 256 * 1024;
// RGB32 rows hold 4 bytes a pixel with no padding beyond that, so one number serves both as the
// bits per pixel and as the row padding.
constexpr std::uint8_t kBitsPerPixel = 32;

// Whether the server lays out pixels of `depth` as the toolkit's RGB32 images are laid out in
// this program's memory: 32 bits each, least significant byte first, rows padded to 32 bits.
bool sameLayout(xcb_connection_t* c, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Only depths 24 and 32 take a pixel as one 32-bit word. A server that puts the most
    // significant byte first would need every pixel's bytes swapped.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32)) {
        return false;
    }
    // The first format listed for the depth decides, and a depth with no format listed is refused.
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it)) {
        if (it.data->depth == depth) {
            return it.data->bits_per_pixel == kBitsPerPixel && it.data->scanline_pad == kBitsPerPixel;
        }
    }
    return false;
}

void setBackground(xcb_connection_t* c, const QWidget& window, std::uint32_t pixmap) {
    xcb_change_window_attributes(c, static_cast<xcb_window_t>(window.winId()), XCB_CW_BACK_PIXMAP,
                                 &pixmap);
}

}  // namespace

ServerPicture::~ServerPicture() { forget(); }

bool ServerPicture::keep(const QWidget& window, const QImage& picture) {
    forget();
    xcb_connection_t* c = x11Connection();
    if (c == nullptr || !window.testAttribute(Qt::WA_WState_Created) || picture.isNull() ||
        picture.format() != QImage::Format_RGB32) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    // A window's background pixmap must share the window's depth, so the pixmap is made at the
    // depth read from the window itself.
    if (!geometry || !sameLayout(c, geometry->depth)) {
        return false;
    }
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    const auto width = static_cast<std::uint16_t>(picture.width());
    const auto height = static_cast<std::uint16_t>(picture.height());
    // The creation is checked at once, so a server with no memory left makes keep return false
    // here.
    if (X11Reply<xcb_generic_error_t> error(
            xcb_request_check(c, xcb_create_pixmap_checked(c, geometry->depth, pixmap, id, width, height)));
        error) {
        return false;
    }
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    const auto rowBytes = static_cast<std::uint32_t>(picture.bytesPerLine());
    // The server's limit counts 4-byte units, and the request's header is taken off it. At the 256
    // KiB cap, rows 1920 pixels wide (7680 bytes) go 34 to a request.
    const std::uint32_t requestBytes =
        std::min(kMostBytesPerRequest, xcb_get_maximum_request_length(c) * 4U -
                                           static_cast<std::uint32_t>(sizeof(xcb_put_image_request_t)));
    // A row longer than the limit is still sent, one to a request.
    const int rowsPerRequest = std::max(1, static_cast<int>(requestBytes / rowBytes));
    for (int y = 0; y < picture.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, picture.height() - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, static_cast<std::uint16_t>(rows),
                      0, static_cast<std::int16_t>(y), 0, geometry->depth,
                      rowBytes * static_cast<std::uint32_t>(rows), picture.constScanLine(y));
    }
    xcb_free_gc(c, gc);
    xcb_flush(c);
    m_pixmap = pixmap;
    m_size = picture.size();
    return true;
}

void ServerPicture::forget() {
    // A pixmap id of zero means nothing is kept.
    if (m_pixmap == 0) {
        return;
    }
    // Without a connection the id is only dropped.
    if (xcb_connection_t* c = x11Connection()) {
        xcb_free_pixmap(c, m_pixmap);
        xcb_flush(c);
    }
    m_pixmap = 0;
    m_size = {};
}

bool ServerPicture::paintAtShow(const QWidget& window) {
    xcb_connection_t* c = x11Connection();
    // A window 400 by 300 at ratio 1.25 needs a picture of exactly 500 by 375.
    const QSize devicePixels = (QSizeF(window.size()) * window.devicePixelRatioF()).toSize();
    if (c == nullptr || m_pixmap == 0 || devicePixels != m_size ||
        !window.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    setBackground(c, window, m_pixmap);
    return true;
}

void ServerPicture::stopPainting(const QWidget& window) {
    if (xcb_connection_t* c = x11Connection(); c != nullptr && window.testAttribute(Qt::WA_WState_Created)) {
        // With no background, the server leaves what it shows in the window for the program to
        // paint.
        setBackground(c, window, XCB_BACK_PIXMAP_NONE);
    }
}
