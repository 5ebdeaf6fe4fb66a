#include <span>

#include "lightpath/light_path.h"
#include "scene/fittings.h"
#include "scene/form2_catalogue.h"

namespace lab {

namespace b = form2;

void openFilterBox(LightPath& light) { light.windows.showWindow(WindowId::Form4); }

// The bench's filter box on the tester (in the filter box window, Label13 is the smaller aperture).
void Label13_Click(LightPath& light) { openFilterBox(light); }

void showLampCoverReminder(LightPath& light) { light.windows.showWindow(WindowId::Form5); }
void showApertureReminder(LightPath& light) { light.windows.showWindow(WindowId::Form6); }

namespace {

// Nothing may be changed in the window while the lamp's cover is off.
bool lampCoverGuard(LightPath& light) {
    if (light.bench.isVisible(b::Image12)) {
        showLampCoverReminder(light);
        light.windows.hideWindow(WindowId::Form4);
        return false;
    }
    return true;
}

// Shows the one fitting among `kind` whose picture is `picture` and hides the others.
void showAlone(Scene& s, std::span<const Fitting> kind, int picture) {
    for (const Fitting& f : kind) {
        s.setVisible(f.picture, f.picture == picture);
    }
}

void fitAperture(LightPath& light, const Fitting& aperture) {
    if (!lampCoverGuard(light)) {
        return;
    }
    light.windows.hideWindow(WindowId::Form4);
    Scene& s = light.bench;
    showAlone(s, kApertures, aperture.picture);
    for (const Fitting& f : kFilters) {
        s.hide(f.picture);
    }
}

void fitFilter(LightPath& light, const Fitting& filter) {
    if (!lampCoverGuard(light)) {
        return;
    }
    Scene& s = light.bench;
    if (!s.isVisible(kLargerAperture.picture) && !s.isVisible(kSmallerAperture.picture)) {
        // A filter goes in front of an aperture, never alone; the box stays open.
        showApertureReminder(light);
        return;
    }
    light.windows.hideWindow(WindowId::Form4);
    showAlone(s, kFilters, filter.picture);
}

// A hotspot of the filter box window fits what it holds: an aperture, or a filter.
void fitFromBox(LightPath& light, int boxItem) {
    for (const Fitting& a : kApertures) {
        if (a.boxItem == boxItem) {
            fitAperture(light, a);
        }
    }
    for (const Fitting& f : kFilters) {
        if (f.boxItem == boxItem) {
            fitFilter(light, f);
        }
    }
}

}  // namespace

// The filter box window's larger aperture (on the bench, Label11 is the tester's panel).
void form4::Label11_Click(LightPath& light) { fitFromBox(light, form4::Label11); }
// The filter box window's smaller aperture (on the bench, Label13 is the filter box).
void form4::Label13_Click(LightPath& light) { fitFromBox(light, form4::Label13); }
// The filter box window's 365 nm filter.
void form4::Label3_Click(LightPath& light) { fitFromBox(light, form4::Label3); }
// The filter box window's 405 nm filter (on the bench, Label1 is the lamp switch).
void form4::Label1_Click(LightPath& light) { fitFromBox(light, form4::Label1); }
// The filter box window's 436 nm filter.
void form4::Label7_Click(LightPath& light) { fitFromBox(light, form4::Label7); }
// The filter box window's 546 nm filter (on the bench, Label5 is the end of the lamp's exit tube).
void form4::Label5_Click(LightPath& light) { fitFromBox(light, form4::Label5); }
// The filter box window's 577 nm filter (on the bench, Label9 is the dark-box window's hotspot).
void form4::Label9_Click(LightPath& light) { fitFromBox(light, form4::Label9); }

}  // namespace lab
