#include "tester/readouts.h"

#include <optional>
#include <string>
#include <utility>

#include "numbers/numbers.h"
#include "scene/form2_catalogue.h"
#include "tester/tester.h"
#include "tester/number_text.h"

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
    // The pictures are tested one by one and every match writes the current readout again, so
    // the knob picture lying on top (tested last) decides what it shows. Only the last text
    // reaches the readout, since nothing is drawn in between.
    std::optional<std::string> current;
    if (s.isVisible(Image25) || s.isVisible(Image14)) {
        current = NumberText(v.CalibrationReading);
    }
    if (s.isVisible(Image24) || s.isVisible(Image15)) {
        current = NumberText(v.ZeroDrift * kHundredth);
        if (readBack(*current) == 0.0) {
            current = kZeroedText;
        }
    }
    struct Decade {
        int picture;
        double factor;
    };
    constexpr Decade kDecades[] = {{Image16, 1.0},     {Image17, 10.0},     {Image19, 100.0},
                                   {Image20, 1000.0},  {Image21, 10000.0},  {Image22, 100000.0},
                                   {Image23, 1000000.0}};
    for (const Decade& d : kDecades) {
        if (s.isVisible(d.picture)) {
            current = NumberText(v.PhotoCurrent * d.factor);
        }
    }
    // With no knob picture visible the current readout keeps whatever it shows.
    if (current) {
        s.setText(Text1, std::move(*current));
    }
    s.setText(Text2, NumberText(v.VoltageCentivolts * kHundredth));
}

}  // namespace lab
