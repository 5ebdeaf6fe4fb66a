// The connection to the X server that the toolkit itself uses, for what the program asks of the
// X server or its window manager directly; for the desktop room's own files only.
#pragma once

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// The toolkit's connection when the program runs on X11; null on any other platform.
[[nodiscard]] xcb_connection_t* x11Connection();

struct FreeX11Reply {
    void operator()(void* reply) const { std::free(reply); }
};
// A reply of the X server, freed with it.
template <typename Reply>
using X11Reply = std::unique_ptr<Reply, FreeX11Reply>;
