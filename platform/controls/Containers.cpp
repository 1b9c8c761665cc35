#include "platform/controls/Containers.h"

namespace platform {

TControl::CreateParams TPanel::Params() const {
  return {"OmbrelisPanel", WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
}

TControl::CreateParams TGroupBox::Params() const {
  return {"BUTTON", WS_VISIBLE | BS_GROUPBOX, WS_EX_CONTROLPARENT};
}

LRESULT TGroupBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The system's group box paints only its frame and caption; as the parent of the buttons
  // inside it, it must give them a button-face background itself.
  if (msg == WM_ERASEBKGND) {
    RECT r{};
    GetClientRect(Handle(), &r);
    FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace platform
