/*
 * Makes the hand cursors from SVG pictures bundled as resources, each drawn at the screen's pixel
 * ratio and kept by shape and ratio, so that it is drawn only once. handFor gives a shape's
 * picture and its fingertip; cursor turns to the toolkit's arrow for a shape without a picture,
 * and to its pointing hand when the picture cannot be read.
 */
#include "app/cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cmath>

namespace {

constexpr int kCursorSize = 32;

struct HandCursor {
    const char* resource;
    QPoint hotSpot;  // on the fingertip, in pixels of the 32 by 32 picture
};

// A shape with no case here, the arrow among them, comes back with a null resource, which cursor
// takes as its sign to use the toolkit's arrow.
HandCursor handFor(lab::CursorShape shape) {
    switch (shape) {
        case lab::CursorShape::UpLeftHand: return {":/cursors/hand_upleft.svg", {7, 7}};
        case lab::CursorShape::LeftHand: return {":/cursors/hand_left.svg", {4, 16}};
        case lab::CursorShape::UpHand: return {":/cursors/hand_up.svg", {12, 1}};
        case lab::CursorShape::UpRightHand: return {":/cursors/hand_upright.svg", {24, 7}};
        case lab::CursorShape::Arrow: break;
    }
    return {nullptr, {}};
}

}  // namespace

QCursor LabCursors::cursor(lab::CursorShape shape, qreal devicePixelRatio) {
    const HandCursor hand = handFor(shape);
    if (hand.resource == nullptr) {
        return QCursor(Qt::ArrowCursor);
    }
    // The ratio is part of the key, so one hand on screens of ratios 1 and 1.5 is kept twice, the
    // second under a key ending "@1.5".
    const QString key = QStringLiteral("%1@%2").arg(static_cast<int>(shape)).arg(devicePixelRatio);
    if (const auto it = m_cursors.constFind(key); it != m_cursors.constEnd()) {
        return it.value();
    }
    QSvgRenderer svg(QString::fromLatin1(hand.resource));
    // A picture that cannot be read is not kept, so it is read again at the next call.
    if (!svg.isValid()) {
        return QCursor(Qt::PointingHandCursor);
    }
    // At ratio 1.5 the pixmap is 48 device pixels a side. The hot spot stays in the 32 by 32
    // picture's own pixels, not scaled by the ratio.
    const int side = static_cast<int>(std::lround(kCursorSize * devicePixelRatio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        svg.render(&painter, QRectF(0, 0, side, side));
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QCursor made(pixmap, hand.hotSpot.x(), hand.hotSpot.y());
    m_cursors.insert(key, made);
    return made;
}
