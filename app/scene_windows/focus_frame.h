// The keyboard's focus frame: a rectangle in the system's highlight colour just inside the
// focused part's bounds.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

inline constexpr int kFocusFrameWidth = 2;  // logical pixels

void paintFocusFrame(QPainter& painter, const QRect& bounds, const QColor& highlight);
