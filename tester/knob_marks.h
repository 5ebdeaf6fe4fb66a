// The current-multiplier knob's eleven marks, and the one place that says which close-up picture
// shows the knob at which mark. Clockwise from the left: calibrate, zero, the seven decades ×10^-1
// to ×10^-7, zero, calibrate.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "scene/form2_catalogue.h"

namespace lab {

enum class MarkKind { Calibrate, Zero, Decade };

struct KnobMark {
    std::string_view name;  // as printed beside the mark
    int picture;            // the close-up's picture of the knob at this mark
    MarkKind kind;
    int decade = 0;         // k of ×10^-k at a decade mark
};

// The knob's positions are numbered 1 to 11, the left calibrate mark first.
inline constexpr int kFirstKnobPosition = 1;
inline constexpr int kLastKnobPosition = 11;

// By position. The first mark's picture is the close-up's base: it stays shown at every mark, and
// the picture of the mark the knob points at lies over it.
inline constexpr std::array<KnobMark, kLastKnobPosition> kKnobMarks = {{
    {"校准", form2::Image14, MarkKind::Calibrate},
    {"零点", form2::Image15, MarkKind::Zero},
    {"×10^-1", form2::Image16, MarkKind::Decade, 1},
    {"×10^-2", form2::Image17, MarkKind::Decade, 2},
    {"×10^-3", form2::Image19, MarkKind::Decade, 3},
    {"×10^-4", form2::Image20, MarkKind::Decade, 4},
    {"×10^-5", form2::Image21, MarkKind::Decade, 5},
    {"×10^-6", form2::Image22, MarkKind::Decade, 6},
    {"×10^-7", form2::Image23, MarkKind::Decade, 7},
    {"零点", form2::Image24, MarkKind::Zero},
    {"校准", form2::Image25, MarkKind::Calibrate},
}};

[[nodiscard]] constexpr const KnobMark& knobMark(int position) {
    return kKnobMarks[static_cast<std::size_t>(position - kFirstKnobPosition)];
}

}  // namespace lab
