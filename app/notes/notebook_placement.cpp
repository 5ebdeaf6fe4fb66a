/*
 * Computes where the bench and notebook frames go on a screen's free area, with a fixed gap
 * between them.
 */
#include "notes/notebook_placement.h"

#include <algorithm>

namespace {

constexpr int kGap = 8;

}  // namespace

SideBySide besideBench(const QRect& screen, const QRect& bench, QSize preferred, QSize smallest) {
    const int room = screen.width() - bench.width() - kGap;
    // Example: a screen 1000 high, with preferred height 1200 and smallest 520, gives 1000.
    const int height = std::clamp(preferred.height(), std::min(smallest.height(), screen.height()),
                                  screen.height());
    // Level with the bench's middle, and on the screen.
    const int top = std::clamp(bench.top() + bench.height() / 2 - height / 2, screen.top(),
                               screen.bottom() + 1 - height);
    // If not even the smallest width fits beside the bench, the bench keeps its place.
    if (room < smallest.width()) {
        const int width = std::min(preferred.width(), screen.width());
        return {bench.topLeft(), QRect(screen.right() + 1 - width, top, width, height)};
    }
    const int width = std::min(preferred.width(), room);
    // Example: screen left 0 and width 1920, bench 800, notebook 600: left = (1920 - 1408) / 2 =
    // 256.
    const int left = screen.left() + (screen.width() - (bench.width() + kGap + width)) / 2;
    return {QPoint(left, bench.top()),
            QRect(left + bench.width() + kGap, top, width, height)};
}
