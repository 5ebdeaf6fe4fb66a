/*
 * Converts between twips and logical pixels, dividing by the twips in a pixel one way and
 * multiplying the other, and turns the core's colours into QColor.
 */
#include "desktop/units.h"

#include <cmath>

namespace {

constexpr qreal kPixel = lab::kTwipsPerPixel;  // one logical pixel, in twips

}  // namespace

QRectF twipsToPixels(const lab::Rect& r) {
    return {r.left / kPixel, r.top / kPixel, r.width / kPixel, r.height / kPixel};
}

// The aligned rectangle rounds outward, so a pixel only partly covered is included.
QRect pixelBounds(const lab::Rect& r) { return twipsToPixels(r).toAlignedRect(); }

QSize pixelSize(int widthTwips, int heightTwips) {
    return {static_cast<int>(std::lround(widthTwips / kPixel)),
            static_cast<int>(std::lround(heightTwips / kPixel))};
}

lab::Point pixelToTwips(const QPointF& position) {
    // Flooring sends a point left of or above zero to the twip below it, not toward zero.
    return {static_cast<int>(std::floor(position.x() * kPixel)),
            static_cast<int>(std::floor(position.y() * kPixel))};
}

QColor toQColor(lab::Colour c) { return {lab::red(c), lab::green(c), lab::blue(c)}; }
