// The hand cursors, drawn for the screen's pixel ratio.
#pragma once

#include <QCursor>
#include <QHash>

#include "scene/element.h"

class LabCursors {
public:
    [[nodiscard]] QCursor cursor(lab::CursorShape shape, qreal devicePixelRatio);

private:
    QHash<QString, QCursor> m_cursors;
};
