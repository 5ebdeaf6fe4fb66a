// The bench window's load handler and the 100 ms refresh of the two LED readouts.
#pragma once

namespace lab {

struct Tester;

// Gives the measurement values their start values and the readouts their first texts.
void Form_Load(Tester& tester);
// Rewrites the readouts from the measurement values and the current-multiplier knob.
void Timer1_Timer(Tester& tester);

}  // namespace lab
