#include "scene/actionable.h"

#include <algorithm>
#include <vector>


namespace lab {
namespace {

// The part of a rectangle inside another; empty (zero width or height) when they do not meet.
Rect intersection(const Rect& a, const Rect& b) {
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Keeps an edge that falls strictly inside (low, high): it cuts the area there.
void addCut(std::vector<int>& cuts, int edge, int low, int high) {
    if (edge > low && edge < high) {
        cuts.push_back(edge);
    }
}

long long squaredDistance(Point a, Point b) {
    const long long dx = a.x - b.x;
    const long long dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

std::optional<Point> actionablePoint(const Scene& scene, int element) {
    const ElementSpec& e = scene.row(element);
    if (!scene.isVisible(element) || !takesMouse(e.kind)) {
        return std::nullopt;
    }
    const Rect area = intersection(e.rect, scene.clientArea());
    if (area.width == 0 || area.height == 0) {
        return std::nullopt;
    }
    const auto owns = [&](Point p) { return scene.elementAt(p) == element; };
    const Point middle{area.left + area.width / 2, area.top + area.height / 2};
    if (owns(middle)) {
        return middle;
    }
    // The edges of the elements above cut the area into cells, each wholly covered by the same
    // elements, so one point per cell tells about all of it.
    std::vector<int> xs{area.left, area.right()};
    std::vector<int> ys{area.top, area.bottom()};
    for (int i = 0; i < element; ++i) {
        const ElementSpec& above = scene.row(i);
        if (!scene.isVisible(i) || !takesMouse(above.kind)) {
            continue;
        }
        addCut(xs, above.rect.left, area.left, area.right());
        addCut(xs, above.rect.right(), area.left, area.right());
        addCut(ys, above.rect.top, area.top, area.bottom());
        addCut(ys, above.rect.bottom(), area.top, area.bottom());
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::optional<Point> best;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const Point cell{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
            if (owns(cell) &&
                (!best || squaredDistance(cell, middle) < squaredDistance(*best, middle))) {
                best = cell;
            }
        }
    }
    return best;
}

bool isActionable(const Scene& scene, int element) {
    return actionablePoint(scene, element).has_value();
}

}  // namespace lab
