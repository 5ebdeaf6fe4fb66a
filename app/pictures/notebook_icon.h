// The notebook icon of the windows that carry one, at each size desktops ask for.
#pragma once

#include <QIcon>
#include <QImage>

namespace notebookicon {

// The icon drawn at one side, in pixels: the simpler drawing at the smallest size.
[[nodiscard]] QImage draw(int side);

// Every size, taken from the pixels rendered ahead when the program carries them.
[[nodiscard]] QIcon icon();

}  // namespace notebookicon
