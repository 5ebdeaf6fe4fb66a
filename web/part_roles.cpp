/*
 * Maps each PartRole to the lowercase name that the page and its tests use; any value outside the
 * switch yields an empty string.
 */
#include "part_roles.h"

namespace labweb {

const char* roleName(lab::PartRole role) {
    switch (role) {
        case lab::PartRole::Button: return "button";
        case lab::PartRole::Knob: return "knob";
        case lab::PartRole::Graphic: return "graphic";
        case lab::PartRole::Readout: return "readout";
        case lab::PartRole::Text: return "text";
    }
    return "";
}

}  // namespace labweb
