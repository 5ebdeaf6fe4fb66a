// The tester's controls on the bench: voltage knob, zero and calibrate knobs, the
// current-multiplier knob and its close-up, and the power prompt.
#pragma once

#include <optional>

namespace lab {

struct Tester;
class Scene;

// Voltage knob: one step per press, left button up, any other button down; each step is told to
// the tester's listener.
void Label22_MouseDown(Tester& tester, int button);
// Zero knob and calibrate knob.
void Label20_MouseDown(Tester& tester, int button);
void Label21_MouseDown(Tester& tester, int button);

// Current-multiplier knob: the hotspot on the tester opens and closes the close-up, and a press
// on the close-up turns the knob one mark.
void Label15_Click(Tester& tester);
void Image14_MouseDown(Tester& tester, int button);
void Image15_MouseDown(Tester& tester, int button);
void Image16_MouseDown(Tester& tester, int button);
void Image17_MouseDown(Tester& tester, int button);
void Image19_MouseDown(Tester& tester, int button);
void Image20_MouseDown(Tester& tester, int button);
void Image21_MouseDown(Tester& tester, int button);
void Image22_MouseDown(Tester& tester, int button);
void Image23_MouseDown(Tester& tester, int button);
void Image24_MouseDown(Tester& tester, int button);
void Image25_MouseDown(Tester& tester, int button);

// The knob position 1 to 11 (left calibrate mark to right calibrate mark): the visible knob
// picture lying highest. Nothing while the close-up is closed.
[[nodiscard]] std::optional<int> knobPosition(const Scene& bench);

// Power prompt: the tester panel opens it, "Yes" switches the readouts on, "No" off.
void Label11_Click(Tester& tester);
void Label17_Click(Tester& tester);
void Label18_Click(Tester& tester);

}  // namespace lab
