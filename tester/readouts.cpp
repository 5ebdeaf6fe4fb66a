#include "tester/readouts.h"

#include <optional>
#include <string>

#include "numbers/numbers.h"
#include "scene/form2_catalogue.h"
#include "tester/knob_marks.h"
#include "tester/number_text.h"
#include "tester/tester.h"

namespace lab {
namespace {

constexpr int kStartZeroDrift = 4;
constexpr double kStartCalibration = -99.3;
constexpr double kStartPhotoCurrent = -1.7e-7;
constexpr int kStartVoltage = -196;
// The voltage readout's first text is one the knob never gives: the first tick corrects it.
constexpr double kLoadCurrentText = -0.01;
constexpr double kLoadVoltageText = -1.98;
constexpr double kHundredth = 0.01;
constexpr const char* kZeroedText = ".00";

// What the readout's own text reads as a number, with "." as the decimal separator whatever the
// desktop's language; a text that is no number reads 0.
double readBack(const std::string& text) {
    const std::optional<numbers::LeadingNumber> read = numbers::leadingNumber(text);
    return read ? read->value : 0.0;
}

// The knob's mark whose picture decides the current readout: the pictures are read by kind, the
// calibrate marks, then the zero marks, then the decades from ×10^-1 to ×10^-7, and the last one
// shown decides, so the base picture (the left calibrate mark, shown under every other) never
// outweighs the mark the knob points at. Nothing while no knob picture is shown.
const KnobMark* markOnShow(const Scene& s) {
    const KnobMark* shown = nullptr;
    for (const MarkKind kind : {MarkKind::Calibrate, MarkKind::Zero, MarkKind::Decade}) {
        for (const KnobMark& mark : kKnobMarks) {
            if (mark.kind == kind && s.isVisible(mark.picture)) {
                shown = &mark;
            }
        }
    }
    return shown;
}

// At ×10^-k the readout shows the phototube's current times 10^(k-1).
double decadeFactor(int decade) {
    double factor = 1.0;
    for (int k = 1; k < decade; ++k) {
        factor *= 10.0;
    }
    return factor;
}

std::string currentText(const KnobMark& mark, const Measurements& v) {
    switch (mark.kind) {
        case MarkKind::Calibrate: return NumberText(v.CalibrationReading);
        case MarkKind::Zero: {
            std::string text = NumberText(v.ZeroDrift * kHundredth);
            return readBack(text) == 0.0 ? std::string(kZeroedText) : text;
        }
        case MarkKind::Decade: return NumberText(v.PhotoCurrent * decadeFactor(mark.decade));
    }
    return {};
}

}  // namespace

void Form_Load(Tester& tester) {
    Measurements& v = tester.values;
    v.ZeroDrift = kStartZeroDrift;
    v.CalibrationReading = kStartCalibration;
    v.PhotoCurrent = kStartPhotoCurrent;
    v.VoltageCentivolts = kStartVoltage;
    tester.bench.setText(form2::Text1, NumberText(kLoadCurrentText));
    tester.bench.setText(form2::Text2, NumberText(kLoadVoltageText));
}

void Timer1_Timer(Tester& tester) {
    using namespace form2;
    Scene& s = tester.bench;
    const Measurements& v = tester.values;
    // With no knob picture visible the current readout keeps whatever it shows.
    if (const KnobMark* mark = markOnShow(s)) {
        s.setText(Text1, currentText(*mark, v));
    }
    s.setText(Text2, NumberText(v.VoltageCentivolts * kHundredth));
}

}  // namespace lab
