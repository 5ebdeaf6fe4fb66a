// The hover captions that name the parts of the bench, and the step hints panel. Each handler
// acts on the one scene it changes.
#pragma once

namespace lab {

class Scene;

// Each move over a hotspot shows that hotspot's caption; captions already shown stay shown.
void Label1_MouseMove(Scene& bench);
void Label3_MouseMove(Scene& bench);
void Label5_MouseMove(Scene& bench);
void Label7_MouseMove(Scene& bench);
void Label9_MouseMove(Scene& bench);
void Label11_MouseMove(Scene& bench);
void Label13_MouseMove(Scene& bench);
void Label15_MouseMove(Scene& bench);
void Label20_MouseMove(Scene& bench);
void Label21_MouseMove(Scene& bench);
void Label22_MouseMove(Scene& bench);
void Label28_MouseMove(Scene& bench);
// A move over the bare bench picture hides all twelve captions.
void Image1_MouseMove(Scene& bench);

namespace form4 {
// The filter box window's 405 hotspot shows the "365" caption, which is always shown anyway.
void Label1_MouseMove(Scene& filterBox);
}  // namespace form4

// The "步骤提示" button shows and hides the step hints panel.
void Label29_Click(Scene& bench);

}  // namespace lab
