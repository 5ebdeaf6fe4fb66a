#include "lightpath/light_path.h"
#include "scene/form2_catalogue.h"

namespace lab {

namespace b = form2;

void openFilterBox(LightPath& light) { light.windows.showWindow(WindowId::Form4); }

void Label13_Click(LightPath& light) { openFilterBox(light); }

void showLampCoverReminder(LightPath& light) { light.windows.showWindow(WindowId::Form5); }
void showApertureReminder(LightPath& light) { light.windows.showWindow(WindowId::Form6); }

namespace {

constexpr int kFilters[] = {b::Image7, b::Image8, b::Image9, b::Image10, b::Image11};

// Nothing may be changed in the window while the lamp's cover is off.
bool lampCoverGuard(LightPath& light) {
    if (light.bench.isVisible(b::Image12)) {
        showLampCoverReminder(light);
        light.windows.hideWindow(WindowId::Form4);
        return false;
    }
    return true;
}

void fitAperture(LightPath& light, int aperture, int other) {
    if (!lampCoverGuard(light)) {
        return;
    }
    light.windows.hideWindow(WindowId::Form4);
    Scene& s = light.bench;
    s.show(aperture);
    s.hide(other);
    for (const int f : kFilters) {
        s.hide(f);
    }
}

void fitFilter(LightPath& light, int filter) {
    if (!lampCoverGuard(light)) {
        return;
    }
    Scene& s = light.bench;
    if (!s.isVisible(b::Image5) && !s.isVisible(b::Image6)) {
        // A filter goes in front of an aperture, never alone; the box stays open.
        showApertureReminder(light);
        return;
    }
    light.windows.hideWindow(WindowId::Form4);
    s.show(filter);
    for (const int f : kFilters) {
        if (f != filter) {
            s.hide(f);
        }
    }
}

}  // namespace

void form4::Label11_Click(LightPath& light) { fitAperture(light, b::Image5, b::Image6); }
void form4::Label13_Click(LightPath& light) { fitAperture(light, b::Image6, b::Image5); }
void form4::Label3_Click(LightPath& light) { fitFilter(light, b::Image11); }
void form4::Label1_Click(LightPath& light) { fitFilter(light, b::Image10); }
void form4::Label7_Click(LightPath& light) { fitFilter(light, b::Image9); }
void form4::Label5_Click(LightPath& light) { fitFilter(light, b::Image7); }
void form4::Label9_Click(LightPath& light) { fitFilter(light, b::Image8); }

}  // namespace lab
