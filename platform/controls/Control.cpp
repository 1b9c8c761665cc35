#include "platform/controls/Control.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "platform/WindowClass.h"
#include "platform/controls/Menus.h"
#include "platform/portable/PlatformError.h"

namespace platform {

namespace {

// The window classes of our own controls; every other class is the system's.
const char kFormClass[] = "OmbrelisForm";
const char kPanelClass[] = "OmbrelisPanel";
const char kImageClass[] = "OmbrelisImage";

bool isOwnClass(const char* name) {
  for (const char* own : {kFormClass, kPanelClass, kImageClass})
    if (std::strcmp(name, own) == 0) return true;
  return false;
}

LRESULT defaultProc(HWND hwnd, bool ownClass, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ownClass ? DefWindowProcA(hwnd, msg, wParam, lParam)
                  : DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace

std::string windowText(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  n = GetWindowTextA(hwnd, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(n, 0)));
  return s;
}

bool TControl::RegisterOwnClasses() {
  HBRUSH face = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  registerWindowClass(kFormClass, OwnClassProc, face);
  registerWindowClass(kPanelClass, OwnClassProc, face);
  registerWindowClass(kImageClass, OwnClassProc, nullptr);
  return true;
}

TControl::~TControl() {
  if (parent_) {
    parent_->ControlRemoved(*this);
    parent_->RemoveChild(this);
  }
  for (TControl* child : children_) child->parent_ = nullptr;
  DestroyHandle();
}

void TControl::FocusArrived(TControl& control) {
  if (parent_) parent_->FocusArrived(control);
}

void TControl::ControlRemoved(TControl& control) {
  if (parent_) parent_->ControlRemoved(control);
}

void TControl::Unhook() {
  if (ownClass_)
    untieWindowObject(handle_.get());
  else
    RemoveWindowSubclass(handle_.get(), SubclassProc, 0);
}

void TControl::DestroyHandle() {
  if (!handle_) return;
  Unhook();
  handle_.reset();  // the window goes with its child windows
}

void TControl::MakeWindow(TControl* parent, const RECT& bounds, const std::string& text,
                          DWORD withoutStyle) {
  static const bool registered = RegisterOwnClasses();
  (void)registered;
  CreateParams p = Params();
  DWORD style = (p.style & ~withoutStyle) | (parent ? WS_CHILD | WS_CLIPSIBLINGS : 0);
  HWND parentWnd = parent ? parent->Handle() : Application().Handle();
  if (!parent && !parentWnd)
    throw PlatformError("Cannot create window " + Name + " before the application");
  ownClass_ = isOwnClass(p.className);
  // A window of our own class takes the control at creation; one of the system's classes is
  // subclassed once it exists. Either way its messages reach the control from here on.
  handle_.reset(CreateWindowExA(p.exStyle, p.className, text.c_str(), style, bounds.left,
                                bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                                parentWnd, nullptr, GetModuleHandleA(nullptr),
                                ownClass_ ? this : nullptr));
  if (!handle_) throw PlatformError("Cannot create window " + Name);
  if (!ownClass_)
    SetWindowSubclass(handle_.get(), SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void TControl::Create(TControl* parent, int left, int top, int width, int height,
                      const std::string& caption) {
  MakeWindow(parent, {left, top, left + width, top + height}, caption);
  parent_ = parent;
  designBounds_ = {left, top, left + width, top + height};
  designClient_ = {width, height};
  if (parent) {
    parent->AddChild(this);
    // Later pictures and labels paint over earlier ones; windowed controls keep the order in
    // which they were made, which is their tab order.
    if (!(GetWindowLongA(handle_.get(), GWL_STYLE) & WS_TABSTOP) && !KeepsCreationOrder())
      SetWindowPos(handle_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  ApplyFont();
  CreateWnd();
}

void TControl::RecreateWnd() {
  // Some styles only take effect when the window is made: make it again in the same place,
  // with the same text, visibility and place in the z-order.
  RECT bounds = BoundsRect();
  std::string text = windowText(handle_.get());
  bool visible = Visible();
  HWND previous = GetWindow(handle_.get(), GW_HWNDPREV);
  DestroyHandle();
  MakeWindow(parent_, bounds, text, WS_VISIBLE);
  SetWindowPos(handle_.get(), previous ? previous : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ApplyFont();
  CreateWnd();
  if (visible) ShowWindow(handle_.get(), SW_SHOWNA);
}

TControl* TControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // A window still being made is not its control's yet.
  if (reinterpret_cast<WNDPROC>(GetClassLongPtrA(hwnd, GCLP_WNDPROC)) == OwnClassProc) {
    auto* control = static_cast<TControl*>(windowObject(hwnd));
    return control && control->handle_.get() == hwnd ? control : nullptr;
  }
  // A window of the system's classes is a child window, among the children of the control
  // that holds its parent window.
  if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) return nullptr;
  if (TControl* parent = FromHandle(GetParent(hwnd)))
    for (TControl* child : parent->children_)
      if (child->handle_.get() == hwnd) return child;
  return nullptr;
}

void TControl::AddChild(TControl* child) {
  children_.push_back(child);
}

void TControl::RemoveChild(TControl* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

RECT TControl::BoundsRect() const {
  RECT r{};
  GetWindowRect(handle_.get(), &r);
  if (parent_) MapWindowPoints(nullptr, parent_->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int TControl::Left() const {
  return BoundsRect().left;
}
int TControl::Top() const {
  return BoundsRect().top;
}
int TControl::Width() const {
  RECT r = BoundsRect();
  return r.right - r.left;
}
int TControl::Height() const {
  RECT r = BoundsRect();
  return r.bottom - r.top;
}
int TControl::ClientWidth() const {
  RECT r{};
  GetClientRect(handle_.get(), &r);
  return r.right;
}
int TControl::ClientHeight() const {
  RECT r{};
  GetClientRect(handle_.get(), &r);
  return r.bottom;
}

bool TControl::Visible() const {
  return (GetWindowLongA(handle_.get(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible) {
  ShowWindow(handle_.get(), visible ? SW_SHOWNA : SW_HIDE);
}

bool TControl::Enabled() const {
  return IsWindowEnabled(handle_.get()) != FALSE;
}

void TControl::SetEnabled(bool enabled) {
  EnableWindow(handle_.get(), enabled);
}

std::string TControl::Caption() const {
  return windowText(handle_.get());
}

void TControl::SetCaption(const std::string& caption) {
  SetWindowTextA(handle_.get(), caption.c_str());
}

void TControl::SetFocus() {
  ::SetFocus(handle_.get());
}

bool TControl::Focused() const {
  return GetFocus() == handle_.get();
}

const TFont& TControl::Font() const {
  if (hasOwnFont_ || !parent_) return font_;
  return parent_->Font();
}

HFONT TControl::FontHandle() const {
  if (hasOwnFont_ || !parent_) return fontHandle_.get();
  return parent_->FontHandle();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  hasOwnFont_ = parent_ != nullptr;
  UniqueFont previous = std::move(fontHandle_);
  fontHandle_ = font_.CreateHandle();
  ApplyFont();
  // The controls that inherit the font take the new one before the old one goes.
  ApplyInheritedFont();
}

void TControl::ApplyInheritedFont() {
  for (TControl* child : children_)
    if (!child->hasOwnFont_) {
      child->ApplyFont();
      child->ApplyInheritedFont();
    }
}

void TControl::ApplyFont() {
  if (!parent_ && !fontHandle_) fontHandle_ = font_.CreateHandle();
  if (handle_)
    SendMessageA(handle_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()),
                 IsWindowVisible(handle_.get()));
}

LRESULT TControl::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  return defaultProc(handle_.get(), ownClass_, msg, wParam, lParam);
}

LRESULT TControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFOCUS:
      if (GetParent(handle_.get())) {
        // The control takes the focus first, so that an exit handler taking it back leaves
        // this control's own state as unfocused.
        LRESULT r = DefaultProc(msg, wParam, lParam);
        FocusArrived(*this);
        return r;
      }
      break;
    case WM_COMMAND:
      if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
        child->Command(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (TControl* child = FromHandle(header->hwndFrom)) {
        LRESULT result = 0;
        if (child->Notify(header, result)) return result;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam)))
        if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(wParam)))
          return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_SIZE: {
      LRESULT r = DefaultProc(msg, wParam, lParam);
      if (!children_.empty()) AlignControls();
      Resized();
      return r;
    }
    case WM_SETCURSOR:
      if (Cursor == TCursor::HandPoint && reinterpret_cast<HWND>(wParam) == handle_.get() &&
          LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU:
      if (PopupMenu && reinterpret_cast<HWND>(wParam) == handle_.get()) {
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (pt.x == -1 && pt.y == -1) {
          pt = {0, 0};
          ClientToScreen(handle_.get(), &pt);
        }
        PopupMenu->Popup(pt.x, pt.y);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefaultProc(msg, wParam, lParam);
}

LRESULT TControl::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCDESTROY) {
    HWND hwnd = handle_.get();
    bool ownClass = ownClass_;
    Unhook();
    handle_.release();  // the system destroys it
    return defaultProc(hwnd, ownClass, msg, wParam, lParam);
  }
  // No error may cross the system's window procedure; a handler that failed answers 0.
  LRESULT result = 0;
  guarded([&] { result = WndProc(msg, wParam, lParam); });
  return result;
}

LRESULT CALLBACK TControl::OwnClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* control = static_cast<TControl*>(tieWindowObject(hwnd, msg, lParam));
  // Until CreateWindowEx has returned, the window is left to the system, as a subclassed
  // window of the system's classes is.
  if (!control || control->handle_.get() != hwnd) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return control->HandleMessage(msg, wParam, lParam);
}

LRESULT CALLBACK TControl::SubclassProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR refData) {
  return reinterpret_cast<TControl*>(refData)->HandleMessage(msg, wParam, lParam);
}

}  // namespace platform
