#include "platform/controls/Focus.h"

#include <windows.h>

#include "platform/controls/Control.h"

namespace platform {

// A control is left when the focus arrives at another control of the window and stays there:
// the exit handler of the control that had it runs first, and when that handler takes the
// focus back (a refused value), the other control was never entered and has nothing to leave.
// Switching to another program and back is no exit, since the focus comes back to the
// active control.

namespace {

struct ActiveControl {
  TControl* active = nullptr;
  TControl* arriving = nullptr;  // the last control the focus arrived at
  bool exiting = false;
} activeControl;

}  // namespace

void focusArrived(TControl* control) {
  activeControl.arriving = control;
  if (activeControl.exiting || control == activeControl.active) return;
  TControl* previous = activeControl.active;
  if (previous &&
      GetAncestor(previous->Handle(), GA_ROOT) == GetAncestor(control->Handle(), GA_ROOT)) {
    activeControl.exiting = true;
    previous->DoExit();
    activeControl.exiting = false;
    if (activeControl.arriving != control) {
      // The exit handler moved the focus on; the active control is where it went.
      activeControl.active = activeControl.arriving;
      return;
    }
  }
  activeControl.active = control;
}

void forgetControl(TControl* control) {
  if (activeControl.active == control) activeControl.active = nullptr;
  if (activeControl.arriving == control) activeControl.arriving = nullptr;
}

}  // namespace platform
