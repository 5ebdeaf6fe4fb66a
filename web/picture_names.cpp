/*
 * Maps each Picture to the file name of its drawing. The named pictures come from the switch, and
 * None gives an empty string. Any value not listed there is named as a numbered knob.
 */
#include "picture_names.h"

#include <array>
#include <cstdio>

namespace labweb {

std::string pictureName(lab::Picture picture) {
    using lab::Picture;
    switch (picture) {
        case Picture::None: return {};
        case Picture::Bench: return "bench";
        case Picture::VentsLit: return "vents_lit";
        case Picture::TubeBare: return "tube_bare";
        case Picture::WindowCapped: return "window_capped";
        case Picture::WindowAperture: return "window_aperture";
        case Picture::Filter546: return "window_filter_546";
        case Picture::Filter577: return "window_filter_577";
        case Picture::Filter436: return "window_filter_436";
        case Picture::Filter405: return "window_filter_405";
        case Picture::Filter365: return "window_filter_365";
        case Picture::Cap: return "cap";
        case Picture::FilterBox: return "filterbox";
        default: break;
    }
    // Knobs are counted from Knob01 as 1, and %02d pads the number to two digits, so Knob01 gives
    // "knob_01". The 12-byte buffer holds "knob_", the digits and the terminator.
    const int knob = static_cast<int>(picture) - static_cast<int>(Picture::Knob01) + 1;
    std::array<char, 12> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "knob_%02d", knob);
    return buffer.data();
}

}  // namespace labweb
