// The form's active control: which of its controls the input focus is in, so that the control
// it leaves runs its exit handler.
#include <windows.h>

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"

namespace platform {

// A control is left when the focus arrives at another control of the window and stays there:
// the exit handler of the control that had it runs first, and when that handler takes the
// focus back (a refused value), the other control was never entered and has nothing to leave.
// Switching to another program and back is no exit, since the focus comes back to the
// active control.
void TForm::FocusArrived(TControl& control) {
  arriving_ = &control;
  if (exiting_ || &control == activeControl_) return;
  TControl* previous = activeControl_;
  if (previous && previous->Handle()) {
    exiting_ = true;
    previous->DoExit();
    exiting_ = false;
    if (arriving_ != &control) {
      // The exit handler moved the focus on; the active control is where it went.
      activeControl_ = arriving_;
      return;
    }
  }
  activeControl_ = &control;
}

void TForm::ControlRemoved(TControl& control) {
  // The controls inside the one that goes can no longer say so themselves.
  auto inside = [&control](const TControl* c) {
    for (; c; c = c->Parent())
      if (c == &control) return true;
    return false;
  };
  if (inside(activeControl_)) activeControl_ = nullptr;
  if (inside(arriving_)) arriving_ = nullptr;
}

}  // namespace platform
