// The pictures by the names of their drawings in assets/pictures (without ".svg").
#pragma once

#include <string>

#include "scene/element.h"

namespace labweb {

std::string pictureName(lab::Picture picture);

}  // namespace labweb
