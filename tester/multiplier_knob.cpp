/*
 * Handles the current-multiplier knob's close-up on the bench. The knob's position is kept only as
 * which mark pictures are visible in the bench scene: the base picture, plus the picture of the
 * mark the knob points at. Label15 shows or clears the close-up. Each mark picture's mouse-down
 * turns the knob one mark. knobPosition reads the position back from the visible pictures.
 */
#include "scene/form2_catalogue.h"
#include "scene/mouse_gestures.h"
#include "tester/knob_marks.h"
#include "tester/tester.h"
#include "tester/tester_controls.h"

namespace lab {
namespace {

constexpr int pictureOf(int position) { return knobMark(position).picture; }

// The position a knob picture shows.
constexpr int positionOf(int picture) {
    // A picture that is in no row ends the search at the last position.
    int position = kFirstKnobPosition;
    while (position < kLastKnobPosition && pictureOf(position) != picture) {
        ++position;
    }
    return position;
}

// A press on the picture of one position turns the knob one mark, held between the two ends,
// and writes all eleven pictures: the base picture and the new position's stay shown.
void turn(Tester& tester, int picture, int button) {
    const int position = positionOf(picture);
    // The left button turns toward higher positions and any other button toward lower ones.
    // Example: the left button on Image16 (position 3) gives 4, so Image14 and Image17 end up
    // shown.
    int next = button == kLeftButton ? position + 1 : position - 1;
    // At either end, a press toward that end leaves the knob where it is.
    if (next < kFirstKnobPosition) {
        next = kFirstKnobPosition;
    }
    if (next > kLastKnobPosition) {
        next = kLastKnobPosition;
    }
    Scene& s = tester.bench;
    // Every picture is written, so the previous mark's picture is hidden; rewriting a flag to its
    // current value notifies nobody.
    for (int p = kFirstKnobPosition; p <= kLastKnobPosition; ++p) {
        s.setVisible(pictureOf(p), p == kFirstKnobPosition || p == next);
    }
}

}  // namespace

// Toggles the close-up. When hidden, it shows only the base, which knobPosition reads as position
// 1. When shown, it hides all eleven pictures.
void Label15_Click(Tester& tester) {
    Scene& s = tester.bench;
    const int base = pictureOf(kFirstKnobPosition);
    if (!s.isVisible(base)) {
        s.show(base);
        return;
    }
    for (const KnobMark& mark : kKnobMarks) {
        s.hide(mark.picture);
    }
}

void Image14_MouseDown(Tester& tester, int button) { turn(tester, form2::Image14, button); }
void Image15_MouseDown(Tester& tester, int button) { turn(tester, form2::Image15, button); }
void Image16_MouseDown(Tester& tester, int button) { turn(tester, form2::Image16, button); }
void Image17_MouseDown(Tester& tester, int button) { turn(tester, form2::Image17, button); }
void Image19_MouseDown(Tester& tester, int button) { turn(tester, form2::Image19, button); }
void Image20_MouseDown(Tester& tester, int button) { turn(tester, form2::Image20, button); }
void Image21_MouseDown(Tester& tester, int button) { turn(tester, form2::Image21, button); }
void Image22_MouseDown(Tester& tester, int button) { turn(tester, form2::Image22, button); }
void Image23_MouseDown(Tester& tester, int button) { turn(tester, form2::Image23, button); }
void Image24_MouseDown(Tester& tester, int button) { turn(tester, form2::Image24, button); }
void Image25_MouseDown(Tester& tester, int button) { turn(tester, form2::Image25, button); }

std::optional<int> knobPosition(const Scene& bench) {
    // Searches from the high end because the base at position 1 is always visible with the
    // close-up; when only the base is shown, the result is 1.
    for (int p = kLastKnobPosition; p >= kFirstKnobPosition; --p) {
        if (bench.isVisible(pictureOf(p))) {
            return p;
        }
    }
    // Nothing while the close-up is hidden.
    return std::nullopt;
}

}  // namespace lab
