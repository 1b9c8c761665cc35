#include "platform/controls/Form.h"

#include <utility>

#include "platform/ErrorDisplay.h"
#include "platform/portable/PlatformError.h"

namespace platform {

TForm::TForm() = default;

TForm::~TForm() {
  Application().FormDestroyed(this);
  // The window goes first (with every child window), then the components.
  DestroyHandle();
}

TControl::CreateParams TForm::Params() const {
  return {"OmbrelisForm", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
}

void TForm::CreateForm(int designClientWidth, int designClientHeight) {
  if (!Application().MainForm()) Application().SetMainForm(this);
  // The components are made at their design places, in a client area of the design size;
  // the window then takes its own size and everything is placed again for it.
  RECT r{0, 0, designClientWidth, designClientHeight};
  CreateParams p = Params();
  AdjustWindowRectEx(&r, p.style, FALSE, p.exStyle);
  Create(nullptr, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, "");
  SetDesignClientSize(designClientWidth, designClientHeight);
}

void TForm::SetIcon(const std::string& resourceName) {
  UniqueIcon icon(static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), resourceName.c_str(), IMAGE_ICON, 32, 32, 0)));
  if (!icon) throw PlatformError("Icon resource " + resourceName + " not found");
  SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon.get()));
  SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.get()));
  icon_ = std::move(icon);
}

void TForm::DoCreate() {
  if (OnCreate) guarded([&] { OnCreate(this); });
}

void TForm::Show() {
  if (!shownOnce_) {
    shownOnce_ = true;
    int w = Width(), h = Height();
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(Handle(), nullptr, (sw - w) / 2, (sh - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  // The keyboard starts at the first control in tab order.
  HWND focus = GetFocus();
  if (!focus || focus == Handle() || !IsChild(Handle(), focus)) {
    std::vector<TControl*> stops = TabOrder();
    if (!stops.empty()) stops.front()->SetFocus();
  }
}

void TForm::Close() {
  SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) {
    bool ok = false;
    guarded([&] {
      OnCloseQuery(this, canClose);
      ok = true;
    });
    if (!ok) canClose = false;
  }
  return canClose;
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      if (CloseQuery()) {
        ShowWindow(Handle(), SW_HIDE);
        if (Application().MainForm() == this) Application().Terminate();
      }
      return 0;
    case WM_QUERYENDSESSION:
      return CloseQuery() ? TRUE : FALSE;
    case WM_SIZE: {
      LRESULT r = DefaultProc(msg, wParam, lParam);
      UpdateScrollBars();
      AlignControls();
      return r;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam == 0) {
        Scroll(msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE && Application().MainForm() == this) {
        Application().Minimize();
        return 0;
      }
      break;
    case WM_ACTIVATE:
      // Give the focus back to the control that had it when the window was left, so that
      // switching windows runs no exit handler.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
      } else if (lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_)) {
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    default:
      break;
  }
  return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace platform
