/*
 * Builds the hand cursors from SVG resources and caches each one per shape and pixel ratio.
 * handFor maps a shape to its picture and fingertip hot spot. cursor renders that picture at the
 * screen's scale, or falls back to the system arrow or the pointing hand.
 */
#include "scene_windows/cursors.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cmath>

namespace {

// Side of the square hand picture in logical pixels; the hot spots from handFor are points in this
// grid.
constexpr int kCursorSize = 32;

}  // namespace

LabCursors::HandCursor LabCursors::handFor(lab::CursorShape shape) {
    switch (shape) {
        case lab::CursorShape::UpLeftHand: return {":/cursors/hand_upleft.svg", {7, 7}};
        case lab::CursorShape::LeftHand: return {":/cursors/hand_left.svg", {4, 16}};
        case lab::CursorShape::UpHand: return {":/cursors/hand_up.svg", {12, 1}};
        case lab::CursorShape::UpRightHand: return {":/cursors/hand_upright.svg", {24, 7}};
        case lab::CursorShape::Arrow: break;
    }
    // Arrow gets a null resource, which cursor turns into the system arrow without caching
    // anything.
    return {nullptr, {}};
}

QCursor LabCursors::cursor(lab::CursorShape shape, qreal devicePixelRatio) {
    const HandCursor hand = handFor(shape);
    if (hand.resource == nullptr) {
        return QCursor(Qt::ArrowCursor);
    }
    const QString key = QStringLiteral("%1@%2").arg(static_cast<int>(shape)).arg(devicePixelRatio);
    if (const auto it = m_cursors.constFind(key); it != m_cursors.constEnd()) {
        return it.value();
    }
    const QString path = QString::fromLatin1(hand.resource);
    QSvgRenderer svg;
    // A failure is cached under the same key as a success, so the warning is printed once per
    // shape and ratio, not on every pointer move.
    if (!QFile::exists(path) || !svg.load(path)) {
        // Said once: the stand-in is kept in place of the hand.
        qWarning().noquote() << "photoelectric-lab: cannot load the cursor" << hand.resource;
        const QCursor standIn(Qt::PointingHandCursor);
        m_cursors.insert(key, standIn);
        return standIn;
    }
    // Example: ratio 1.25 gives lround(40) = 40 device pixels; tagging the pixmap with the ratio
    // below keeps it 32 logical pixels wide.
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
