/*
 * Draws the focus frame as a square-cornered outline without antialiasing, kept inside the bounds.
 */
#include "scene_windows/focus_frame.h"

#include <QPainter>

void paintFocusFrame(QPainter& painter, const QRect& bounds, const QColor& highlight) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(highlight, kFocusFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The inset is half the pen width (1 for a width of 2), so the centred pen stays within
    // bounds.
    const int half = kFocusFrameWidth / 2;
    painter.drawRect(bounds.adjusted(half, half, -half, -half));
    painter.restore();
}
