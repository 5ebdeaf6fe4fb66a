#include "lightpath/light_path.h"
#include "scene/form2_catalogue.h"
#include "scene/laboratory.h"

namespace lab {

namespace b = form2;

void openFilterBox(Laboratory& lab) { lab.showWindow(WindowId::Form4); }

void Label13_Click(Laboratory& lab) { openFilterBox(lab); }

void showLampCoverReminder(Laboratory& lab) { lab.showWindow(WindowId::Form5); }
void showApertureReminder(Laboratory& lab) { lab.showWindow(WindowId::Form6); }

namespace {

constexpr int kFilters[] = {b::Image7, b::Image8, b::Image9, b::Image10, b::Image11};

// Nothing may be changed in the window while the lamp's cover is off.
bool lampCoverGuard(Laboratory& lab) {
    if (lab.bench().isVisible(b::Image12)) {
        showLampCoverReminder(lab);
        lab.hideWindow(WindowId::Form4);
        return false;
    }
    return true;
}

void fitAperture(Laboratory& lab, int aperture, int other) {
    if (!lampCoverGuard(lab)) {
        return;
    }
    lab.hideWindow(WindowId::Form4);
    Scene& s = lab.bench();
    s.show(aperture);
    s.hide(other);
    for (const int f : kFilters) {
        s.hide(f);
    }
}

void fitFilter(Laboratory& lab, int filter) {
    if (!lampCoverGuard(lab)) {
        return;
    }
    Scene& s = lab.bench();
    if (!s.isVisible(b::Image5) && !s.isVisible(b::Image6)) {
        // A filter goes in front of an aperture, never alone; the box stays open.
        showApertureReminder(lab);
        return;
    }
    lab.hideWindow(WindowId::Form4);
    s.show(filter);
    for (const int f : kFilters) {
        if (f != filter) {
            s.hide(f);
        }
    }
}

}  // namespace

void form4::Label11_Click(Laboratory& lab) { fitAperture(lab, b::Image5, b::Image6); }
void form4::Label13_Click(Laboratory& lab) { fitAperture(lab, b::Image6, b::Image5); }
void form4::Label3_Click(Laboratory& lab) { fitFilter(lab, b::Image11); }
void form4::Label1_Click(Laboratory& lab) { fitFilter(lab, b::Image10); }
void form4::Label7_Click(Laboratory& lab) { fitFilter(lab, b::Image9); }
void form4::Label5_Click(Laboratory& lab) { fitFilter(lab, b::Image7); }
void form4::Label9_Click(Laboratory& lab) { fitFilter(lab, b::Image8); }

}  // namespace lab
