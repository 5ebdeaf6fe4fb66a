// The parts' roles by the names the page and its tests give them.
#pragma once

#include "lab/parts.h"

namespace labweb {

const char* roleName(lab::PartRole role);

}  // namespace labweb
