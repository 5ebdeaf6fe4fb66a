#include "scene/bench_captions.h"

#include "scene/form2_catalogue.h"
#include "scene/laboratory.h"
#include "scene/small_windows.h"

namespace lab {

using namespace form2;

void Label1_MouseMove(Laboratory& lab) { lab.bench().show(Label2); }
void Label3_MouseMove(Laboratory& lab) { lab.bench().show(Label4); }
void Label5_MouseMove(Laboratory& lab) { lab.bench().show(Label6); }
void Label7_MouseMove(Laboratory& lab) { lab.bench().show(Label8); }
void Label9_MouseMove(Laboratory& lab) { lab.bench().show(Label10); }
void Label11_MouseMove(Laboratory& lab) { lab.bench().show(Label12); }
void Label13_MouseMove(Laboratory& lab) { lab.bench().show(Label14); }
void Label15_MouseMove(Laboratory& lab) { lab.bench().show(Label26); }
void Label20_MouseMove(Laboratory& lab) { lab.bench().show(Label23); }
void Label21_MouseMove(Laboratory& lab) { lab.bench().show(Label24); }
void Label22_MouseMove(Laboratory& lab) { lab.bench().show(Label25); }
void Label28_MouseMove(Laboratory& lab) { lab.bench().show(Label27); }

void Image1_MouseMove(Laboratory& lab) {
    Scene& s = lab.bench();
    for (const int caption : {Label2, Label4, Label6, Label8, Label10, Label12, Label14, Label23,
                              Label24, Label25, Label26, Label27}) {
        s.hide(caption);
    }
}

void form4::Label1_MouseMove(Laboratory& lab) { lab.scene(WindowId::Form4).show(form4::Label2); }

void Label29_Click(Laboratory& lab) {
    Scene& s = lab.bench();
    s.setVisible(Label30, !s.isVisible(Label30));
}

}  // namespace lab
