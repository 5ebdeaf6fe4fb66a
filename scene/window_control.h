// What a handler may do to the other windows: show one or hide one. Nothing more.
#pragma once

#include "scene/windows.h"

namespace lab {

class WindowControl {
public:
    // Show a secondary window without blocking: create it on first use, otherwise bring it to
    // the front where it is.
    virtual void showWindow(WindowId window) = 0;
    // Hide a secondary window, keeping it for the next show.
    virtual void hideWindow(WindowId window) = 0;

protected:
    ~WindowControl() = default;
};

}  // namespace lab
