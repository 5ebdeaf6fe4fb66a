// The pictures a window shows when it first opens, so that making them can start early.
#pragma once

#include <vector>

#include "scene/windows.h"
#include "scene_windows/picture_cache.h"

// The pictures a window's catalogue shows from the start, at the device-pixel ratio of the
// primary screen, where a window opens (1 when there is no screen yet).
[[nodiscard]] std::vector<PictureCache::Request> firstFramePictures(lab::WindowId window);
