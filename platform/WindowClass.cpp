#include "platform/WindowClass.h"

namespace platform {

ATOM registerWindowClass(const char* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  // Double-clicks reach only a window whose class asks for them.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassExA(&wc);
}

}  // namespace platform
