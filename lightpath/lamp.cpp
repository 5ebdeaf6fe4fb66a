#include "lightpath/light_path.h"
#include "scene/form2_catalogue.h"

namespace lab {

using namespace form2;

// The glowing vents (Image2) are the lamp's power; the bare tube (Image3) and the cover on the
// table (Image12) mean the cover is off; the beam (Shape1) runs while both hold.

// The bench's lamp switch (in the filter box window, Label1 is the 405 nm filter).
void Label1_Click(LightPath& light) {
    Scene& s = light.bench;
    if (s.isVisible(Image2)) {
        s.hide(Image2);
        s.hide(Shape1);
        return;
    }
    s.show(Image2);
    s.setVisible(Shape1, s.isVisible(Image3));
}

// The bench's end of the lamp's exit tube (in the filter box window, Label5 is the 546 nm filter).
void Label5_Click(LightPath& light) {
    Scene& s = light.bench;
    if (!s.isVisible(Image3)) {
        s.show(Image3);
        s.show(Image12);
        s.setVisible(Shape1, s.isVisible(Image2));
        return;
    }
    s.hide(Image3);
    s.hide(Image12);
    s.hide(Shape1);
}

void Image12_Click(LightPath& light) {
    Scene& s = light.bench;
    s.hide(Shape1);
    s.hide(Image3);
    s.hide(Image12);
}

}  // namespace lab
