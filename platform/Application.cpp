#include "platform/Application.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/WindowClass.h"
#include "platform/portable/PlatformError.h"

namespace platform {

namespace {

LRESULT CALLBACK ApplicationWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* application = static_cast<TApplication*>(tieWindowObject(hwnd, msg, lParam));
  if (!application) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_SETFOCUS:
      // Activating the taskbar button hands the focus on to the main form.
      if (HWND form = application->MainFormHandle())
        if (IsWindowVisible(form) && IsWindowEnabled(form)) {
          SetFocus(form);
          return 0;
        }
      break;
    case WM_CLOSE:
      if (HWND form = application->MainFormHandle()) SendMessageA(form, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        application->Minimize();
        return 0;
      }
      if ((wParam & 0xFFF0) == SC_RESTORE) {
        application->Restore();
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

void TApplication::Initialize() {
  if (handle_) return;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  HBRUSH face = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  registerWindowClass("OmbrelisApplication", ApplicationWindowProc, face);
  // The application's window carries the taskbar button under the title; it has no size of
  // its own, and the forms it owns show no taskbar buttons.
  int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
  handle_.reset(
      CreateWindowExA(0, "OmbrelisApplication", title_.c_str(),
                      WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y,
                      0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), this));
  if (!handle_) throw PlatformError("Cannot create the application window");
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (handle_) SetWindowTextA(handle_.get(), title.c_str());
}

void TApplication::SetMainForm(TMainWindow* form) {
  mainForm_ = form;
  if (!form) return;
  terminated_ = false;
  // The end of an earlier run may have left its quit message unread.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

void TApplication::FormDestroyed(TMainWindow* form) {
  if (mainForm_ == form) mainForm_ = nullptr;
}

HWND TApplication::MainFormHandle() const {
  return mainForm_ ? mainForm_->MainWindowHandle() : nullptr;
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::DispatchOne(MSG& msg) {
  // Keyboard navigation within the main form: the form's own tab order first, then the
  // system's (accelerators, arrow keys in groups).
  if (mainForm_ && mainForm_->DialogKey(msg)) return;
  if (HWND form = MainFormHandle(); form && IsDialogMessageA(form, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void TApplication::Run() {
  if (!mainForm_) return;
  ShowWindow(handle_.get(), SW_SHOWNOACTIVATE);
  mainForm_->ShowMainWindow();
  MSG msg;
  while (!terminated_ && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchOne(msg);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      break;
    }
    DispatchOne(msg);
  }
}

void TApplication::Minimize() {
  ShowWindow(handle_.get(), SW_MINIMIZE);
}

void TApplication::Restore() {
  ShowWindow(handle_.get(), IsIconic(handle_.get()) ? SW_RESTORE : SW_SHOWNOACTIVATE);
  if (HWND form = MainFormHandle()) {
    ShowWindow(form, SW_SHOWNORMAL);
    SetForegroundWindow(form);
  }
}

TApplication& Application() {
  static TApplication application;
  return application;
}

}  // namespace platform
