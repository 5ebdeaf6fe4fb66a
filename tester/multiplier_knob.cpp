#include <array>

#include "scene/form2_catalogue.h"
#include "scene/mouse_gestures.h"
#include "tester/tester.h"
#include "tester/tester_controls.h"

namespace lab {
namespace {

using namespace form2;

constexpr int kFirstPosition = 1;
constexpr int kLastPosition = 11;

// The knob pictures by position 1 to 11, lowest in the stacking first.
constexpr std::array<int, 11> kPictures = {Image14, Image15, Image16, Image17, Image19, Image20,
                                           Image21, Image22, Image23, Image24, Image25};

constexpr int pictureOf(int position) { return kPictures[static_cast<std::size_t>(position - 1)]; }

// A press on the picture of one position turns the knob one mark, held between the two ends,
// and writes all eleven pictures: the base picture and the new position's stay shown.
void turn(Tester& tester, int position, int button) {
    int next = button == kLeftButton ? position + 1 : position - 1;
    if (next < kFirstPosition) {
        next = kFirstPosition;
    }
    if (next > kLastPosition) {
        next = kLastPosition;
    }
    Scene& s = tester.bench;
    for (int p = kFirstPosition; p <= kLastPosition; ++p) {
        s.setVisible(pictureOf(p), p == kFirstPosition || p == next);
    }
}

}  // namespace

void Label15_Click(Tester& tester) {
    Scene& s = tester.bench;
    if (!s.isVisible(Image14)) {
        s.show(Image14);
        return;
    }
    for (const int picture : {Image14, Image25, Image15, Image16, Image17, Image19, Image20,
                              Image21, Image22, Image23, Image24}) {
        s.hide(picture);
    }
}

void Image14_MouseDown(Tester& tester, int button) { turn(tester, 1, button); }
void Image15_MouseDown(Tester& tester, int button) { turn(tester, 2, button); }
void Image16_MouseDown(Tester& tester, int button) { turn(tester, 3, button); }
void Image17_MouseDown(Tester& tester, int button) { turn(tester, 4, button); }
void Image19_MouseDown(Tester& tester, int button) { turn(tester, 5, button); }
void Image20_MouseDown(Tester& tester, int button) { turn(tester, 6, button); }
void Image21_MouseDown(Tester& tester, int button) { turn(tester, 7, button); }
void Image22_MouseDown(Tester& tester, int button) { turn(tester, 8, button); }
void Image23_MouseDown(Tester& tester, int button) { turn(tester, 9, button); }
void Image24_MouseDown(Tester& tester, int button) { turn(tester, 10, button); }
void Image25_MouseDown(Tester& tester, int button) { turn(tester, 11, button); }

std::optional<int> knobPosition(const Scene& bench) {
    for (int p = kLastPosition; p >= kFirstPosition; --p) {
        if (bench.isVisible(pictureOf(p))) {
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace lab
