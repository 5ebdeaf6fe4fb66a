#include "lightpath/light_path.h"
#include "scene/fittings.h"
#include "scene/form2_catalogue.h"

namespace lab {

using namespace form2;

// Image4 is the close-up of the capped window and stays beneath every fitting; the apertures'
// and the filters' pictures (scene/fittings.h) lie above it.

namespace {
void takeOutEveryFitting(Scene& s) {
    for (const Fitting& f : kApertures) {
        s.hide(f.picture);
    }
    for (const Fitting& f : kFilters) {
        s.hide(f.picture);
    }
}
}  // namespace

// The bench's dark-box window hotspot (in the filter box window, Label9 is the 577 nm filter).
void Label9_Click(LightPath& light) {
    Scene& s = light.bench;
    if (s.isVisible(Image4)) {
        // Closing the close-up takes out every fitting and puts the cap back on.
        s.hide(Image4);
        takeOutEveryFitting(s);
        for (const int e : {Image13, Line1, Line2}) {
            s.hide(e);
        }
        return;
    }
    s.show(Image4);
    s.show(Line1);
    s.show(Line2);
}

void Image4_Click(LightPath& light) {
    Scene& s = light.bench;
    if (s.isVisible(Image2) && s.isVisible(Image3)) {
        // Never open the phototube's window to the uncovered, lit lamp.
        showLampCoverReminder(light);
        return;
    }
    // Taking the cap off leaves the larger aperture in the window.
    s.show(kLargerAperture.picture);
    s.show(Image13);
}

void Image5_Click(LightPath& light) { openFilterBox(light); }

namespace {
// A fitting clicked in the close-up comes out, and the filter box opens for the next one.
void takeOut(LightPath& light, int fitting) {
    light.bench.hide(fitting);
    openFilterBox(light);
}
}  // namespace

void Image6_Click(LightPath& light) { takeOut(light, Image6); }
void Image7_Click(LightPath& light) { takeOut(light, Image7); }
void Image8_Click(LightPath& light) { takeOut(light, Image8); }
void Image9_Click(LightPath& light) { takeOut(light, Image9); }
void Image10_Click(LightPath& light) { takeOut(light, Image10); }
void Image11_Click(LightPath& light) { takeOut(light, Image11); }

void Image13_Click(LightPath& light) {
    Scene& s = light.bench;
    s.hide(Image13);
    s.show(Image4);
    takeOutEveryFitting(s);
}

}  // namespace lab
