// The hand cursors, drawn for the screen's pixel ratio.
#pragma once

#include <QCursor>
#include <QHash>

#include "scene/element.h"

class LabCursors {
public:
    // The cursor for a shape, made once per pixel ratio. A hand whose picture is missing is
    // reported once, in one line on the error stream, and stands in as the pointing hand.
    [[nodiscard]] QCursor cursor(lab::CursorShape shape, qreal devicePixelRatio);

    struct HandCursor {
        const char* resource;  // null for the standard arrow
        QPoint hotSpot;        // on the fingertip, in pixels of the 32 by 32 picture
    };
    // Where each hand's picture lives and where its finger points.
    [[nodiscard]] static HandCursor handFor(lab::CursorShape shape);

private:
    QHash<QString, QCursor> m_cursors;
};
