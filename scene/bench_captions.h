// The hover captions that name the parts of the bench, and the step hints panel.
#pragma once

namespace lab {

class Laboratory;

// Each move over a hotspot shows that hotspot's caption; captions already shown stay shown.
void Label1_MouseMove(Laboratory& lab);
void Label3_MouseMove(Laboratory& lab);
void Label5_MouseMove(Laboratory& lab);
void Label7_MouseMove(Laboratory& lab);
void Label9_MouseMove(Laboratory& lab);
void Label11_MouseMove(Laboratory& lab);
void Label13_MouseMove(Laboratory& lab);
void Label15_MouseMove(Laboratory& lab);
void Label20_MouseMove(Laboratory& lab);
void Label21_MouseMove(Laboratory& lab);
void Label22_MouseMove(Laboratory& lab);
void Label28_MouseMove(Laboratory& lab);
// A move over the bare bench picture hides all twelve captions.
void Image1_MouseMove(Laboratory& lab);

namespace form4 {
// The filter box window's 405 hotspot shows the "365" caption, which is always shown anyway.
void Label1_MouseMove(Laboratory& lab);
}  // namespace form4

// The "步骤提示" button shows and hides the step hints panel.
void Label29_Click(Laboratory& lab);

}  // namespace lab
