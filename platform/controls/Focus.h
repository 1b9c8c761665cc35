#pragma once
// The active control of each window: which control the input focus is in, so that the control
// it leaves runs its exit handler.
class TControl;

namespace platform {

// The focus arrived at the control (from its WM_SETFOCUS).
void FocusArrived(TControl* control);
// The control is going away: it is no longer the active control of its window.
void ForgetControl(TControl* control);

}  // namespace platform
