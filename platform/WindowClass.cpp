/*
 * Registers the program's window classes and ties each window of them to its object through
 * GWLP_USERDATA: set at WM_NCCREATE, read for later messages, cleared to untie.
 */
#include "platform/WindowClass.h"

namespace platform {

ATOM registerWindowClass(const char* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  // Double-clicks reach only a window whose class asks for them.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  // A null module name gives this executable's instance, so the class belongs to it.
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassExA(&wc);
}

void* tieWindowObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The lParam of WM_NCCREATE points to the creation record, whose lpCreateParams is the object
    // given to CreateWindowEx.
    void* object = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    return object;
  }
  return windowObject(window);
}

void* windowObject(HWND window) {
  return reinterpret_cast<void*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void untieWindowObject(HWND window) {
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

}  // namespace platform
