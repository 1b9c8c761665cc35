// Keyboard navigation in a form: Tab and Shift+Tab follow the form's own tab order (the
// system's dialog navigation never stops on a control that holds others, such as the page
// control), and Ctrl+Tab switches pages.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"
#include "platform/controls/PageControl.h"

namespace platform {

namespace {

bool usable(const TControl& control) {
  return control.Handle() && control.Visible() && control.Enabled();
}

// Depth first, in the order the children were made; a control's own stop comes before the
// controls inside it. Hidden or disabled controls are left out with everything inside them.
void collectStops(const TControl& parent, std::vector<TControl*>& stops) {
  for (TControl* child : parent.Controls()) {
    if (!usable(*child)) continue;
    if (GetWindowLongA(child->Handle(), GWL_STYLE) & WS_TABSTOP) stops.push_back(child);
    collectStops(*child, stops);
  }
}

// The control of ours that holds the window, or nullptr.
TControl* owningControl(HWND hwnd, HWND form) {
  for (; hwnd && hwnd != form; hwnd = GetParent(hwnd))
    if (TControl* control = TControl::FromHandle(hwnd)) return control;
  return nullptr;
}

bool keyDown(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

std::vector<TControl*> TForm::TabOrder() const {
  std::vector<TControl*> stops;
  collectStops(*this, stops);
  return stops;
}

void TForm::SelectNext(bool forward) {
  std::vector<TControl*> stops = TabOrder();
  if (stops.empty()) return;
  // From the stop that has the focus or holds it; from nowhere, the first (or last) stop.
  int count = static_cast<int>(stops.size()), at = -1;
  for (TControl* c = owningControl(GetFocus(), Handle()); c; c = c->Parent())
    if (auto it = std::find(stops.begin(), stops.end(), c); it != stops.end()) {
      at = static_cast<int>(it - stops.begin());
      break;
    }
  int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
  stops[next]->SetFocus();
}

bool TForm::DialogKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || keyDown(VK_MENU)) return false;
  if (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd)) return false;
  bool forward = !keyDown(VK_SHIFT);
  if (!keyDown(VK_CONTROL)) {
    SelectNext(forward);
    return true;
  }
  for (TControl* c = owningControl(GetFocus(), Handle()); c; c = c->Parent())
    if (auto* pages = dynamic_cast<TPageControl*>(c)) {
      pages->SelectNextPage(forward);
      return true;
    }
  return true;
}

}  // namespace platform
