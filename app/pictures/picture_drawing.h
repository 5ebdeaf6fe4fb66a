// Where each picture's drawing lives, the device pixels an element's picture covers, and the one
// way a drawing becomes pixels. The program at run time and the build, which renders the common
// scales ahead, both go through renderDrawing, so their pixels are the same.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "scene/element.h"

class QSvgRenderer;

namespace pictures {

// The resource path of a picture's drawing, e.g. ":/pictures/bench.svg".
[[nodiscard]] QString drawingPath(lab::Picture picture);
// The drawing's file name without folder and suffix, e.g. "bench".
[[nodiscard]] QString drawingName(lab::Picture picture);

// The device pixels a picture covers: the element's rectangle in logical pixels times the
// ratio, each side rounded to whole pixels.
[[nodiscard]] QSize devicePixelSize(const lab::Rect& twips, qreal devicePixelRatio);

// Draws `svg` at exactly `devicePixels` into a premultiplied ARGB image, transparent where the
// drawing leaves the background free.
[[nodiscard]] QImage renderDrawing(QSvgRenderer& svg, QSize devicePixels);

}  // namespace pictures
