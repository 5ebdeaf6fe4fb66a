// The one way the laboratory tells the windows what changed.
#pragma once

#include "scene/scene.h"
#include "scene/window_control.h"
#include "scene/windows.h"

namespace lab {

class LabObserver : public SceneListener, public WindowControl {
public:
    // The user closed a secondary window: throw it away; its next show builds it afresh.
    virtual void discardWindow(WindowId window) = 0;
    // The user closed the bench window: the timer stops and every window goes with it.
    virtual void endProgram() = 0;

protected:
    ~LabObserver() = default;
};

}  // namespace lab
