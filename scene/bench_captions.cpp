#include "scene/bench_captions.h"

#include "scene/form2_catalogue.h"
#include "scene/scene.h"
#include "scene/small_windows.h"

namespace lab {

using namespace form2;

// The bench's lamp switch (in the filter box window, Label1 is the 405 nm filter).
void Label1_MouseMove(Scene& bench) { bench.show(Label2); }
void Label3_MouseMove(Scene& bench) { bench.show(Label4); }
void Label5_MouseMove(Scene& bench) { bench.show(Label6); }
void Label7_MouseMove(Scene& bench) { bench.show(Label8); }
void Label9_MouseMove(Scene& bench) { bench.show(Label10); }
void Label11_MouseMove(Scene& bench) { bench.show(Label12); }
void Label13_MouseMove(Scene& bench) { bench.show(Label14); }
void Label15_MouseMove(Scene& bench) { bench.show(Label26); }
void Label20_MouseMove(Scene& bench) { bench.show(Label23); }
void Label21_MouseMove(Scene& bench) { bench.show(Label24); }
void Label22_MouseMove(Scene& bench) { bench.show(Label25); }
void Label28_MouseMove(Scene& bench) { bench.show(Label27); }

void Image1_MouseMove(Scene& bench) {
    for (const int caption : {Label2, Label4, Label6, Label8, Label10, Label12, Label14, Label23,
                              Label24, Label25, Label26, Label27}) {
        bench.hide(caption);
    }
}

// The filter box window's 405 nm filter (on the bench, Label1 is the lamp switch).
void form4::Label1_MouseMove(Scene& filterBox) { filterBox.show(form4::Label2); }

void Label29_Click(Scene& bench) { bench.setVisible(Label30, !bench.isVisible(Label30)); }

}  // namespace lab
