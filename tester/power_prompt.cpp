#include "scene/form2_catalogue.h"
#include "tester/tester.h"
#include "tester/tester_controls.h"

namespace lab {
namespace {

using namespace form2;

void hidePrompt(Scene& s) {
    for (const int e : {Label16, Label17, Label18, Label19}) {
        s.hide(e);
    }
}

}  // namespace

// The bench's tester panel (in the filter box window, Label11 is the larger aperture).
void Label11_Click(Tester& tester) {
    Scene& s = tester.bench;
    for (const int e : {Label16, Label17, Label18, Label19}) {
        s.show(e);
    }
}

void Label17_Click(Tester& tester) {
    Scene& s = tester.bench;
    hidePrompt(s);
    s.show(Text1);
    s.show(Text2);
}

void Label18_Click(Tester& tester) {
    Scene& s = tester.bench;
    hidePrompt(s);
    s.hide(Text1);
    s.hide(Text2);
}

}  // namespace lab
