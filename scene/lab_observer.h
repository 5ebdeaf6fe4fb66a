// The one way the laboratory tells the windows what changed.
#pragma once

#include "scene/scene.h"
#include "scene/windows.h"

namespace lab {

class LabObserver : public SceneListener {
public:
    // Show a secondary window without blocking: create it on first use, otherwise bring it to
    // the front where it is.
    virtual void showWindow(WindowId window) = 0;
    // Hide a secondary window, keeping it for the next show.
    virtual void hideWindow(WindowId window) = 0;

protected:
    ~LabObserver() = default;
};

}  // namespace lab
