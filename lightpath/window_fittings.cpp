#include "lightpath/light_path.h"
#include "scene/form2_catalogue.h"

namespace lab {

using namespace form2;

// Image4 is the close-up of the capped window and stays beneath every fitting; the apertures
// (Image5 larger, Image6 smaller) and the filters (Image7 to Image11) lie above it.

void Label9_Click(LightPath& light) {
    Scene& s = light.bench;
    if (s.isVisible(Image4)) {
        // Closing the close-up takes out every fitting and puts the cap back on.
        for (const int e : {Image4, Image5, Image6, Image7, Image8, Image9, Image10, Image11,
                            Image13, Line1, Line2}) {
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
    s.show(Image5);
    s.show(Image13);
}

void Image5_Click(LightPath& light) { openFilterBox(light); }

namespace {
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
    for (const int e : {Image5, Image6, Image7, Image8, Image9, Image10, Image11}) {
        s.hide(e);
    }
}

}  // namespace lab
