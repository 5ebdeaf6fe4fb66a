// Prints where on the bench a student clicks, in the bench's logical pixels, one "x y" a line:
// the tester's close-up, then the switch that turns it on (which the close-up shows). The real
// program's kill loop takes its clicks from here, so that no position is copied by hand.
#include <cstdio>
#include <optional>

#include "lab/laboratory.h"
#include "scene/element.h"
#include "scene/form2_catalogue.h"
#include "scene/mouse_gestures.h"

namespace {

// A pixel whose twips the mouse rule gives the element: its rectangle's centre when it can.
std::optional<lab::Point> pointOn(const lab::Laboratory& bench, int element) {
    const lab::Scene& scene = bench.scene(lab::WindowId::Form2);
    const lab::Rect r = scene.row(element).rect;
    const int step = lab::kTwipsPerPixel;
    const auto owns = [&](int x, int y) {
        return scene.elementAt(lab::Point{x * step, y * step}) == element;
    };
    const int cx = (r.left + r.width / 2) / step;
    const int cy = (r.top + r.height / 2) / step;
    if (owns(cx, cy)) {
        return lab::Point{cx, cy};
    }
    for (int y = r.top / step; y * step < r.bottom(); ++y) {
        for (int x = r.left / step; x * step < r.right(); ++x) {
            if (owns(x, y)) {
                return lab::Point{x, y};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

int main() {
    lab::Laboratory bench;
    bench.load();
    for (const int element : {lab::form2::Label11, lab::form2::Label17}) {
        const std::optional<lab::Point> p = pointOn(bench, element);
        if (!p) {
            std::fprintf(stderr, "element %d shows nowhere on the bench\n", element);
            return 1;
        }
        std::printf("%d %d\n", p->x, p->y);
        const lab::Point twips{p->x * lab::kTwipsPerPixel, p->y * lab::kTwipsPerPixel};
        bench.press(lab::WindowId::Form2, twips, lab::kLeftButton);
        bench.release(lab::WindowId::Form2, twips, lab::kLeftButton);
    }
    return 0;
}
