// Twips and the core's colours in the toolkit's terms: logical pixels and QColor.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include "scene/element.h"

// A rectangle in twips as logical pixels, and the whole pixels that cover it.
[[nodiscard]] QRectF twipsToPixels(const lab::Rect& r);
[[nodiscard]] QRect pixelBounds(const lab::Rect& r);
// A size in twips as whole logical pixels.
[[nodiscard]] QSize pixelSize(int widthTwips, int heightTwips);
// A point in logical pixels as the twip it falls in.
[[nodiscard]] lab::Point pixelToTwips(const QPointF& position);
// A 0x00BBGGRR colour.
[[nodiscard]] QColor toQColor(lab::Colour c);
