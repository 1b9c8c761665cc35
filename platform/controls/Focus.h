#pragma once
// The active control of each window: which control the input focus is in, so that the control
// it leaves runs its exit handler.
namespace platform {

class TControl;

// The focus arrived at the control (from its WM_SETFOCUS).
void focusArrived(TControl* control);
// The control is going away: it is no longer the active control of its window.
void forgetControl(TControl* control);

}  // namespace platform
