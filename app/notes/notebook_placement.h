// Where the notebook's window goes when it opens with the program (--notebook): beside the
// bench, the two centred together on the screen when they fit side by side.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

struct SideBySide {
    QPoint bench;    // the bench frame's new top left
    QRect notebook;  // the notebook frame
};

// `screen`: the screen's free area; `bench`: the bench's frame; `preferred` and `smallest`: the
// notebook frame's sizes. The notebook gets the preferred width or what the screen has left
// beside the bench, never less than the smallest; when not even that fits, the bench stays
// where it is and the notebook lies against the screen's right edge.
[[nodiscard]] SideBySide besideBench(const QRect& screen, const QRect& bench, QSize preferred,
                                     QSize smallest);
