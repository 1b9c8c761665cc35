/*
 * Implements the control layer over Win32 windows: each TControl owns one window, subclassed so
 * its messages reach the object's virtual WndProc, and a window property points back to the
 * object. A parent finds the child object through that property and hands it WM_COMMAND, WM_NOTIFY
 * and colour messages, so each class answers its own notifications. On WM_SIZE a container lays
 * out its children: aligned ones first, then anchored ones against the design coordinates recorded
 * at creation. Components are configured by text key/value pairs through SetProperty, each class
 * taking its own keys and passing the rest to its base, where an unknown key throws. A file-wide
 * record of the active control turns focus moves within one window into exit handler calls.
 * Handlers the user triggers run inside Guarded; handlers triggered by a setter run directly, so
 * an error reaches the code that called the setter.
 */
#include "platform/Controls.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Application.h"
#include "platform/Dialogs.h"

namespace {

// Window property that holds the TControl pointer: Create and RecreateWnd set it, FromHandle reads
// it, and the destructor and WM_NCDESTROY remove it.
const char kControlProp[] = "OmbrelisControl";

int ToInt(const std::string& value) {
  size_t used = 0;
  // Base 0 accepts "0x1F" as hex and "017" as octal; stoi itself throws on empty or out-of-range
  // text.
  int n = std::stoi(value, &used, 0);
  // Text after the number is refused: for "12px", used is 2 against a size of 4, so this throws.
  if (used != value.size()) throw std::invalid_argument("not a number: " + value);
  return n;
}

bool ToBool(const std::string& value) {
  // Only these four spellings are accepted; "True", "yes" or an empty value throw.
  if (value == "1" || value == "true") return true;
  if (value == "0" || value == "false") return false;
  throw std::invalid_argument("not a truth value: " + value);
}

[[noreturn]] void UnknownProperty(const TComponent& c, const std::string& key) {
  throw std::invalid_argument("component " + c.Name + " has no setting " + key);
}

std::string WindowText(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  // One byte more than the reported length leaves room for the terminating zero that
  // GetWindowTextA writes.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  n = GetWindowTextA(hwnd, s.data(), n + 1);
  // Trimmed to the count actually copied, which can fall short of the reported length; a result
  // below zero is taken as an empty text.
  s.resize(static_cast<size_t>(std::max(n, 0)));
  return s;
}

// Splits "a;b;c" into its parts.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    // With npos as the length, substr takes the rest of the string, so "a;;b" gives "a", "" and
    // "b", an empty input gives one empty part, and a trailing separator gives a trailing empty
    // part.
    parts.push_back(s.substr(start, pos == std::string::npos ? pos : pos - start));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return parts;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TComponent

void TComponent::SetProperty(const std::string& key, const std::string&, TForm&) {
  // End of every SetProperty chain: a key that no class along the way claimed throws here, naming
  // the component.
  UnknownProperty(*this, key);
}

// Does nothing by default; TPageControl overrides it to resolve a page named before the pages were
// made.
void TComponent::Loaded(TForm&) {}

// ---------------------------------------------------------------------------------------------
// The active control
//
// A control is left when the focus arrives at another control of the window and stays there:
// the exit handler of the control that had it runs first, and when that handler takes the
// focus back (a refused value), the other control was never entered and has nothing to leave.
// Switching to another program and back is no exit, since the focus comes back to the
// active control.

namespace {

// A single record for the whole program, shared by all forms; exiting is true while a DoExit
// handler runs, so that focus moves made inside that handler are only recorded.
struct ActiveControl {
  TControl* active = nullptr;
  // Reset by the destructor of the control it points to, like active.
  TControl* arriving = nullptr;  // the last control the focus arrived at
  bool exiting = false;
} activeControl;

void FocusArrived(TControl* control) {
  activeControl.arriving = control;
  // Returns early inside an exit handler (nested moves only update arriving) and when the focus
  // comes back to the control already active, as after switching to another program and back.
  if (activeControl.exiting || control == activeControl.active) return;
  TControl* previous = activeControl.active;
  if (previous &&
      GetAncestor(previous->Handle(), GA_ROOT) == GetAncestor(control->Handle(), GA_ROOT)) {
    activeControl.exiting = true;
    previous->DoExit();
    activeControl.exiting = false;
    // Example: the focus goes from edit A to edit B; A's exit handler refuses the value and calls
    // A->SetFocus, whose WM_SETFOCUS calls FocusArrived(A), which sets arriving to A and returns
    // because exiting is set; back here arriving is A, not B, so A stays active and B was never
    // entered.
    if (activeControl.arriving != control) {
      // The exit handler moved the focus on; the active control is where it went.
      activeControl.active = activeControl.arriving;
      return;
    }
  }
  activeControl.active = control;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TControl

TControl::~TControl() {
  // The file-wide record is cleared first, so FocusArrived never calls DoExit on a destroyed
  // control.
  if (activeControl.active == this) activeControl.active = nullptr;
  if (activeControl.arriving == this) activeControl.arriving = nullptr;
  if (parent_) parent_->RemoveChild(this);
  // Children are not destroyed here; their windows go with this one's, and their own WM_NCDESTROY
  // clears their handle_.
  for (TControl* child : children_) child->parent_ = nullptr;
  if (handle_) {
    // Unhooked before DestroyWindow, so the messages sent while the window is destroyed no longer
    // reach this object through SubclassProc.
    RemoveWindowSubclass(handle_, SubclassProc, 0);
    RemovePropA(handle_, kControlProp);
    HWND h = handle_;
    // handle_ is cleared before DestroyWindow, so nothing called during destruction acts on the
    // dying window through this object.
    handle_ = nullptr;
    DestroyWindow(h);
  }
}

void TControl::Create(TControl* parent, int left, int top, int width, int height,
                      const std::string& caption) {
  // Top-level controls are owned by the application window, which must exist first; Initialize
  // does nothing after its first call.
  Application().Initialize();
  CreateParams p = Params();
  DWORD style = p.style;
  HWND parentWnd = nullptr;
  if (parent) {
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    parentWnd = parent->Handle();
  } else {
    // A form is not a child: its owner is the application window, which carries the taskbar button
    // in its place.
    parentWnd = Application().Handle();
  }
  handle_ = CreateWindowExA(p.exStyle, p.className, caption.c_str(), style, left, top, width,
                            height, parentWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!handle_) throw std::runtime_error("Cannot create window " + Name);
  // The subclass is installed after CreateWindowExA returns, so messages sent during creation
  // reach only the class's own window procedure.
  SetPropA(handle_, kControlProp, this);
  SetWindowSubclass(handle_, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
  parent_ = parent;
  // designBounds_ is the place in the parent's client coordinates that the anchors are measured
  // from; designClient_ is the size against which this control's own children were designed.
  designBounds_ = {left, top, left + width, top + height};
  designClient_ = {width, height};
  if (parent) {
    parent->AddChild(this);
    // Later pictures and labels paint over earlier ones; windowed controls keep the order in
    // which they were made, which is their tab order.
    if (!(GetWindowLongA(handle_, GWL_STYLE) & WS_TABSTOP) && !dynamic_cast<TTabSheet*>(this))
      SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // CreateWnd, the per-class hook, runs last, once the window has its property, subclass, parent
  // link and font.
  ApplyFont();
  CreateWnd();
}

// Keeps the C++ object and its children list; only the window is replaced, and designBounds_ is
// left as it was.
void TControl::RecreateWnd() {
  // Some styles only take effect when the window is made: make it again in the same place,
  // with the same text, visibility and place in the z-order.
  RECT bounds = BoundsRect();
  std::string text = WindowText(handle_);
  bool visible = Visible();
  // The window above this one in the z-order; the new window is put just after it, which keeps
  // both the painting order and the tab order.
  HWND previous = GetWindow(handle_, GW_HWNDPREV);
  HWND old = handle_;
  RemoveWindowSubclass(old, SubclassProc, 0);
  RemovePropA(old, kControlProp);
  // Cleared before DestroyWindow, as in the destructor.
  handle_ = nullptr;
  DestroyWindow(old);
  CreateParams p = Params();
  // WS_VISIBLE is taken out so the window is made hidden and shown only after it is placed and has
  // its font; SW_SHOWNA then shows it without activating it.
  DWORD style = (p.style & ~WS_VISIBLE) | (parent_ ? WS_CHILD | WS_CLIPSIBLINGS : 0);
  handle_ = CreateWindowExA(p.exStyle, p.className, text.c_str(), style, bounds.left, bounds.top,
                            bounds.right - bounds.left, bounds.bottom - bounds.top,
                            parent_ ? parent_->Handle() : Application().Handle(), nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!handle_) throw std::runtime_error("Cannot create window " + Name);
  SetPropA(handle_, kControlProp, this);
  SetWindowSubclass(handle_, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
  SetWindowPos(handle_, previous ? previous : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ApplyFont();
  CreateWnd();
  if (visible) ShowWindow(handle_, SW_SHOWNA);
}

TControl* TControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // Null for any window not made by Create or RecreateWnd, since it has no property; that is how a
  // parent ignores notifications from windows it does not wrap.
  return static_cast<TControl*>(GetPropA(hwnd, kControlProp));
}

void TControl::AddChild(TControl* child) {
  children_.push_back(child);
}

void TControl::RemoveChild(TControl* child) {
  // Removes every occurrence of the child, and does nothing when it is absent.
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

RECT TControl::BoundsRect() const {
  RECT r{};
  GetWindowRect(handle_, &r);
  // Both corners are mapped into the parent's client coordinates; a top-level control keeps screen
  // coordinates.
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
  GetClientRect(handle_, &r);
  // The client rectangle always starts at 0,0, so its right and bottom are the width and height.
  return r.right;
}
int TControl::ClientHeight() const {
  RECT r{};
  GetClientRect(handle_, &r);
  return r.bottom;
}

void TControl::Place(int left, int top, int width, int height) {
  // A control squeezed by its anchors past zero gets size 0 rather than a negative size.
  width = std::max(width, 0);
  height = std::max(height, 0);
  RECT now = BoundsRect();
  // When nothing changes, SetWindowPos is skipped, and so is the WM_SIZE that would lay out this
  // control's children again.
  if (now.left == left && now.top == top && now.right - now.left == width &&
      now.bottom - now.top == height)
    return;
  // Place never touches designBounds_, so AlignControls can call it on every resize without moving
  // the reference the anchors use.
  SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  Place(left, top, width, height);
  // The new place is kept by the anchors from now on: turn it back into the design
  // coordinates against which the anchors are laid out.
  designBounds_ = {left, top, left + width, top + height};
  if (!parent_) return;
  SIZE ref = parent_->designClient_;
  int dw = parent_->ClientWidth() - ref.cx, dh = parent_->ClientHeight() - ref.cy;
  // Example: the parent was designed 400 wide and is now 500 (dw 100); a control anchored left and
  // right set to left 10, width 480 gets a design right of 490 - 100 = 390, and PlaceAnchored
  // later gives it 380 + 100 = 480 again; anchored right only, it is shifted back by 100 instead.
  if (Anchors & akRight) {
    if (Anchors & akLeft)
      designBounds_.right -= dw;
    else
      OffsetRect(&designBounds_, -dw, 0);
  }
  if (Anchors & akBottom) {
    if (Anchors & akTop)
      designBounds_.bottom -= dh;
    else
      OffsetRect(&designBounds_, 0, -dh);
  }
}

void TControl::SetSize(int width, int height) {
  // Keeps the current place, and goes through SetBounds so the design place follows the new size.
  SetBounds(Left(), Top(), width, height);
}

bool TControl::Visible() const {
  // Reads the control's own WS_VISIBLE bit: a control inside a hidden parent still reports true.
  return (GetWindowLongA(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible) {
  // SW_SHOWNA shows the window without activating it.
  ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

bool TControl::Enabled() const {
  return IsWindowEnabled(handle_) != FALSE;
}

void TControl::SetEnabled(bool enabled) {
  EnableWindow(handle_, enabled);
}

std::string TControl::Caption() const {
  return WindowText(handle_);
}

void TControl::SetCaption(const std::string& caption) {
  SetWindowTextA(handle_, caption.c_str());
}

void TControl::SetFocus() {
  ::SetFocus(handle_);
}

bool TControl::Focused() const {
  return GetFocus() == handle_;
}

const TFont& TControl::Font() const {
  // A control without a font of its own uses its parent's, up the chain to the top-level control,
  // which always uses font_.
  if (hasOwnFont_ || !parent_) return font_;
  return parent_->Font();
}

HFONT TControl::FontHandle() const {
  if (hasOwnFont_ || !parent_) return fontHandle_.get();
  return parent_->FontHandle();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  // A top-level control has no parent to inherit from, so it never marks its font as its own.
  hasOwnFont_ = parent_ != nullptr;
  fontHandle_.reset(font_.CreateHandle());
  ApplyFont();
}

void TControl::ApplyFont() {
  // The top-level handle is created lazily from font_ on first use; each child sends whatever
  // handle the chain gives it.
  if (!parent_ && !fontHandle_) fontHandle_.reset(font_.CreateHandle());
  if (handle_)
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()),
                 IsWindowVisible(handle_));
}

void TControl::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  // Keys shared by every control; each subclass's SetProperty handles its own keys first and
  // passes the rest here.
  if (key == "Visible") {
    SetVisible(ToBool(value));
  } else if (key == "Enabled") {
    SetEnabled(ToBool(value));
  } else if (key == "Cursor") {
    if (value == "hand")
      Cursor = TCursor::HandPoint;
    else if (value == "default")
      Cursor = TCursor::Default;
    else
      throw std::invalid_argument("unknown cursor " + value);
  } else if (key == "PopupMenu") {
    // The popup menu must be a component of the owner form that already exists when this setting
    // is applied.
    PopupMenu = owner.Find<TPopupMenu>(value);
    if (!PopupMenu) throw std::invalid_argument("no popup menu " + value);
  } else if (key.rfind("Font.", 0) == 0) {
    // Starts from the font in effect, possibly the parent's, changes one field, then SetFont makes
    // it this control's own: "Font.Bold" = "1" on a label under a form with some face gives the
    // label that face in bold.
    TFont f = Font();
    // Drops the "Font." prefix, five characters.
    std::string field = key.substr(5);
    if (field == "Name")
      f.Name = value;
    else if (field == "Height")
      f.Height = ToInt(value);
    else if (field == "Color")
      f.Color = static_cast<COLORREF>(ToInt(value));
    else if (field == "Bold")
      f.Bold = ToBool(value);
    else if (field == "Underline")
      f.Underline = ToBool(value);
    else
      UnknownProperty(*this, key);
    SetFont(f);
  } else {
    TComponent::SetProperty(key, value, owner);
  }
}

void TControl::PlaceAnchored(TControl& child, const RECT& client) {
  // Keep the distances to the anchored edges that the child had in the design.
  const RECT& d = child.designBounds_;
  // Example: design client 400x300, now 500x350, so dw is 100 and dh 50; a child designed at
  // {10,20,110,40} anchored left and top stays there; anchored right only it moves to left 110;
  // anchored left and right it widens to 200.
  int dw = (client.right - client.left) - designClient_.cx;
  int dh = (client.bottom - client.top) - designClient_.cy;
  int left = client.left + d.left, width = d.right - d.left;
  int top = client.top + d.top, height = d.bottom - d.top;
  if (child.Anchors & akRight) {
    if (child.Anchors & akLeft)
      width += dw;
    else
      left += dw;
  } else if (!(child.Anchors & akLeft)) {
    // Anchored to neither side, the child moves by half the growth, so a centred control stays
    // centred.
    left += dw / 2;
  }
  if (child.Anchors & akBottom) {
    if (child.Anchors & akTop)
      height += dh;
    else
      top += dh;
  } else if (!(child.Anchors & akTop)) {
    top += dh / 2;
  }
  child.Place(left, top, width, height);
}

// The area the children are laid out in; TForm overrides it to add its scroll offset.
RECT TControl::AlignArea() const {
  RECT client{};
  GetClientRect(handle_, &client);
  return client;
}

void TControl::AlignControls() {
  // aligning_ keeps a nested call from starting while this one is placing children.
  if (aligning_ || !handle_) return;
  aligning_ = true;
  RECT client = AlignArea();
  RECT rest = client;
  auto byDesignTop = [](TControl* a, TControl* b) {
    return a->designBounds_.top < b->designBounds_.top;
  };
  auto byDesignLeft = [](TControl* a, TControl* b) {
    return a->designBounds_.left < b->designBounds_.left;
  };
  // Hidden children are left out, so they take no space from the others.
  auto take = [&](TAlign align) {
    std::vector<TControl*> list;
    for (TControl* c : children_)
      if (c->Align == align && c->Visible()) list.push_back(c);
    return list;
  };
  // Top-aligned children stack downward in their design top order, each keeping its current
  // height; the width of the remaining area is theirs.
  auto tops = take(TAlign::Top);
  std::stable_sort(tops.begin(), tops.end(), byDesignTop);
  for (TControl* c : tops) {
    int h = c->Height();
    c->Place(rest.left, rest.top, rest.right - rest.left, h);
    rest.top += h;
  }
  // Bottom-aligned children are placed from the lowest designed one upward, so the one designed
  // lowest stays at the bottom edge.
  auto bottoms = take(TAlign::Bottom);
  std::stable_sort(bottoms.begin(), bottoms.end(), byDesignTop);
  for (auto it = bottoms.rbegin(); it != bottoms.rend(); ++it) {
    int h = (*it)->Height();
    (*it)->Place(rest.left, rest.bottom - h, rest.right - rest.left, h);
    rest.bottom -= h;
  }
  // Left-aligned children then take the height left between the top and bottom ones, each keeping
  // its width; right-aligned children follow from the right edge inward, the rightmost designed
  // one outermost.
  auto lefts = take(TAlign::Left);
  std::stable_sort(lefts.begin(), lefts.end(), byDesignLeft);
  for (TControl* c : lefts) {
    int w = c->Width();
    c->Place(rest.left, rest.top, w, rest.bottom - rest.top);
    rest.left += w;
  }
  auto rights = take(TAlign::Right);
  std::stable_sort(rights.begin(), rights.end(), byDesignLeft);
  for (auto it = rights.rbegin(); it != rights.rend(); ++it) {
    int w = (*it)->Width();
    (*it)->Place(rest.right - w, rest.top, w, rest.bottom - rest.top);
    rest.right -= w;
  }
  // Every client-aligned child is given the whole remaining area; example: a 400-high client with
  // a 30-high top bar and a 20-high bottom bar leaves 30 to 380 for it.
  for (TControl* c : take(TAlign::Client))
    c->Place(rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top);
  // Unaligned children are anchored against the whole client area, not the part the aligned
  // children left.
  for (TControl* c : children_)
    if (c->Align == TAlign::None) PlaceAnchored(*c, client);
  aligning_ = false;
}

LRESULT TControl::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Passes the message on to the next procedure in the subclass chain, ending at the window
  // class's own.
  return DefSubclassProc(handle_, msg, wParam, lParam);
}

LRESULT TControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFOCUS:
      // Only a window that has a parent takes part in the active-control tracking; for a form, an
      // owned top-level window without WS_POPUP, GetParent gives null.
      if (GetParent(handle_)) {
        // The control takes the focus first, so that an exit handler taking it back leaves
        // this control's own state as unfocused.
        LRESULT r = DefaultProc(msg, wParam, lParam);
        FocusArrived(this);
        return r;
      }
      break;
    case WM_COMMAND:
      // A control's notification carries its window in lParam; menu and accelerator commands carry
      // 0, FromHandle gives null, and they fall through to the default.
      if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
        child->Command(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (TControl* child = FromHandle(header->hwndFrom)) {
        LRESULT result = 0;
        // A child returns true only when it took the notification and set the result; otherwise
        // default processing follows.
        if (child->Notify(header, result)) return result;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      // The child sets the colours on the device context; a null brush leaves the default
      // painting.
      if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam)))
        if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(wParam)))
          return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_SIZE: {
      LRESULT r = DefaultProc(msg, wParam, lParam);
      // The default runs first, then the children are laid out, then the per-class Resized hook
      // (TListView shares out its column widths there).
      if (!children_.empty()) AlignControls();
      Resized();
      return r;
    }
    case WM_SETCURSOR:
      // wParam is the window under the cursor, so the hand shows only over this control's own
      // client area and not over a child of it.
      if (Cursor == TCursor::HandPoint && reinterpret_cast<HWND>(wParam) == handle_ &&
          LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU:
      if (PopupMenu && reinterpret_cast<HWND>(wParam) == handle_) {
        // The coordinates are signed through short, since screens left of or above the primary one
        // give negative positions.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // -1,-1 means the menu was asked for from the keyboard, so it opens at the control's
        // top-left corner.
        if (pt.x == -1 && pt.y == -1) {
          pt = {0, 0};
          ClientToScreen(handle_, &pt);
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

LRESULT CALLBACK TControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR refData) {
  // The TControl pointer given to SetWindowSubclass in Create or RecreateWnd.
  auto* control = reinterpret_cast<TControl*>(refData);
  // The last message a window receives: the object is unhooked and its handle_ cleared, so a
  // window destroyed with its parent leaves the object knowing it has none, and the destructor
  // destroys nothing twice.
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, SubclassProc, 0);
    RemovePropA(hwnd, kControlProp);
    control->handle_ = nullptr;
    return DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  // No error may cross the system's window procedure; handlers are guarded where they run.
  try {
    return control->WndProc(msg, wParam, lParam);
  } catch (const std::exception& e) {
    // An error from a handler is shown through the application, and the message returns 0.
    Application().ShowError(e.what());
  } catch (...) {
    Application().ShowError("Unknown error");
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// TForm

TForm::TForm() = default;

TForm::~TForm() {
  // The application stops treating this as the main form before anything else is torn down.
  Application().FormDestroyed(this);
  // The window goes first (with every child window), then the components.
  if (Handle()) DestroyWindow(Handle());
  // The icon is destroyed only after the window that showed it.
  if (icon_) DestroyIcon(icon_);
}

TControl::CreateParams TForm::Params() const {
  // WS_EX_CONTROLPARENT lets IsDialogMessage in the message loop navigate into nested containers.
  return {"OmbrelisForm", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
}

void TForm::CreateForm(int designClientWidth, int designClientHeight) {
  // The first form created becomes the main form, whose closing ends Application().Run.
  if (!Application().MainForm()) Application().SetMainForm(this);
  // The components are made at their design places, in a client area of the design size;
  // the window then takes its own size and everything is placed again for it.
  RECT r{0, 0, designClientWidth, designClientHeight};
  CreateParams p = Params();
  // Turns the design client size into a window size: the rectangle grows by the caption and sizing
  // borders, and left goes negative, hence right - left for the width.
  AdjustWindowRectEx(&r, p.style, FALSE, p.exStyle);
  Create(nullptr, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, "");
  SetDesignClientSize(designClientWidth, designClientHeight);
}

TComponent* TForm::FindComponent(const std::string& name) const {
  // Linear search by Name: the first match, or null when there is none.
  for (const auto& c : components_)
    if (c->Name == name) return c.get();
  return nullptr;
}

void TForm::SetIcon(const std::string& resourceName) {
  // Loaded from the program's own resources at 32x32; a missing resource throws and leaves the
  // current icon in place.
  HICON icon = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), resourceName.c_str(), IMAGE_ICON, 32, 32, 0));
  if (!icon) throw std::runtime_error("Icon resource " + resourceName + " not found");
  SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  // The old icon is destroyed only after the window has the new one.
  if (icon_) DestroyIcon(icon_);
  icon_ = icon;
}

void TForm::DoCreate() {
  // Runs OnCreate, when set, inside Guarded.
  if (OnCreate) Guarded([&] { OnCreate(this); });
}

void TForm::Show() {
  // Only the first showing centres the form on the screen; example: a 1920x1080 screen and an
  // 800x600 window give 560,240. Later showings keep the place the user left.
  if (!shownOnce_) {
    shownOnce_ = true;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int w = Width(), h = Height();
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(Handle(), nullptr, (sw - w) / 2, (sh - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  // The keyboard starts at the first control in tab order.
  HWND focus = GetFocus();
  // When the focus is outside this form or on the form itself, it goes to the first control in tab
  // order; GetNextDlgTabItem with null gives that first item.
  if (!focus || focus == Handle() || !IsChild(Handle(), focus))
    if (HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE)) ::SetFocus(first);
}

void TForm::Close() {
  // Goes through the same WM_CLOSE handling as the close box, so OnCloseQuery may refuse it.
  SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

SIZE TForm::ScrollRange() const {
  // How far the controls that keep their distance to the left (top) edge reach; aligned
  // controls and those that follow the right (bottom) edge always fit.
  SIZE range{0, 0};
  for (TControl* c : Controls()) {
    // Aligned and hidden children never count toward the range.
    if (c->Align != TAlign::None || !c->Visible()) continue;
    const RECT& d = c->designBounds_;
    // Example: a control anchored left and top whose design right is 620 makes the horizontal
    // range at least 620.
    if ((c->Anchors & akLeft) && !(c->Anchors & akRight)) range.cx = std::max(range.cx, d.right);
    if ((c->Anchors & akTop) && !(c->Anchors & akBottom)) range.cy = std::max(range.cy, d.bottom);
  }
  return range;
}

RECT TForm::AlignArea() const {
  // Scrolled, the controls are laid out in an area as large as their range, moved by the
  // scroll position.
  RECT client = TControl::AlignArea();
  SIZE range = ScrollRange();
  // Example: scroll_.x 100, client 500 wide, range 620: the area runs from -100 to 520, so a
  // control designed at left 10 lands at -90.
  return {-scroll_.x, -scroll_.y, -scroll_.x + std::max<LONG>(range.cx, client.right),
          -scroll_.y + std::max<LONG>(range.cy, client.bottom)};
}

void TForm::UpdateScrollBars() {
  SIZE range = ScrollRange();
  // Showing one scroll bar narrows the client area and may call for the other.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client{};
    GetClientRect(Handle(), &client);
    for (int bar : {SB_HORZ, SB_VERT}) {
      LONG extent = bar == SB_HORZ ? range.cx : range.cy;
      LONG page = bar == SB_HORZ ? client.right : client.bottom;
      LONG& pos = bar == SB_HORZ ? scroll_.x : scroll_.y;
      // The position is clamped to 0..extent - page; when everything fits it becomes 0.
      pos = std::max<LONG>(0, std::min<LONG>(pos, extent - page));
      SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
      // Example: extent 620 and page 500 give nMax 619, nPage 500 and a position of at most 120;
      // when everything fits, the zeroed range 0..0 hides the bar.
      if (extent > page) {
        si.nMax = extent - 1;
        si.nPage = static_cast<UINT>(page);
        si.nPos = pos;
      }
      SetScrollInfo(Handle(), bar, &si, TRUE);
    }
  }
}

void TForm::Scroll(int bar, WORD request) {
  // SIF_ALL includes nTrackPos, which the thumb requests use.
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Handle(), bar, &si);
  int pos = si.nPos;
  switch (request) {
    case SB_LINEUP:
      // A line step is 8 pixels; a page step is the visible page.
      pos -= 8;
      break;
    case SB_LINEDOWN:
      pos += 8;
      break;
    case SB_PAGEUP:
      pos -= static_cast<int>(si.nPage);
      break;
    case SB_PAGEDOWN:
      pos += static_cast<int>(si.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      pos = si.nTrackPos;
      break;
    case SB_TOP:
      pos = si.nMin;
      break;
    case SB_BOTTOM:
      pos = si.nMax;
      break;
    default:
      // Other requests, such as SB_ENDSCROLL, change nothing.
      return;
  }
  // The last position is nMax - nPage + 1: with nMax 619 and nPage 500 that is 120; the max with 0
  // covers a hidden bar, where nPage exceeds nMax.
  pos = std::max(si.nMin, std::min(pos, si.nMax - static_cast<int>(si.nPage) + 1));
  (bar == SB_HORZ ? scroll_.x : scroll_.y) = std::max(pos, 0);
  // The bars are updated first, then the controls moved by the new offset, then the whole form
  // repainted.
  UpdateScrollBars();
  AlignControls();
  InvalidateRect(Handle(), nullptr, TRUE);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) {
    bool ok = false;
    Guarded([&] {
      OnCloseQuery(this, canClose);
      ok = true;
    });
    // When the handler does not finish, ok stays false and the form stays open.
    if (!ok) canClose = false;
  }
  return canClose;
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // The window is never destroyed here, only hidden; returning 0 keeps DefWindowProc from
    // destroying it. Closing the main form ends Run through Terminate.
    case WM_CLOSE:
      if (CloseQuery()) {
        ShowWindow(Handle(), SW_HIDE);
        if (Application().MainForm() == this) Application().Terminate();
      }
      return 0;
    case WM_QUERYENDSESSION:
      // The same handler decides whether the user's session may end.
      return CloseQuery() ? TRUE : FALSE;
    case WM_SIZE: {
      LRESULT r = DefaultProc(msg, wParam, lParam);
      // Scroll bars first, since showing or hiding them changes the client area that AlignControls
      // then lays out.
      UpdateScrollBars();
      AlignControls();
      return r;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // lParam 0 means the form's own scroll bars; a scroll bar control names its window there and
      // goes to the default handling.
      if (lParam == 0) {
        Scroll(msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // Minimising the main form minimises the application window instead, and the forms it owns
      // go with it.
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
        // Only a focus inside this form is remembered.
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

// ---------------------------------------------------------------------------------------------
// Containers

TControl::CreateParams TPanel::Params() const {
  // Like the form, a panel is a control parent, so tab navigation enters it.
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
    // Nonzero tells the system the background is erased.
    return 1;
  }
  return TControl::WndProc(msg, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// TCheckBox

TControl::CreateParams TCheckBox::Params() const {
  // BS_AUTOCHECKBOX toggles the box on click by itself; Command only reads the result.
  return {"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
}

void TCheckBox::SetChecked(bool checked) {
  // The same value again does nothing and runs no handler.
  if (checked == checked_) return;
  checked_ = checked;
  SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // Set from code, the handler runs inside the caller: an error in it ends the caller too
  // (the settings reader stops at the option whose handler failed).
  if (OnClick) OnClick(this);
}

void TCheckBox::Command(WORD code) {
  if (code != BN_CLICKED) return;
  // The state is read from the control, and the handler runs only on a real change; checked_
  // follows it so SetChecked compares against what is shown.
  bool now = SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (now == checked_) return;
  checked_ = now;
  if (OnClick) Guarded([&] { OnClick(this); });
}

// ---------------------------------------------------------------------------------------------
// TEdit

TControl::CreateParams TEdit::Params() const {
  return {"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0};
}

void TEdit::CreateWnd() {
  // Records the text the window was made with, so the first EN_CHANGE compares against it.
  text_ = WindowText(Handle());
}

void TEdit::SetText(const std::string& text) {
  // Set from code, the change handler runs here rather than from the edit's own notification,
  // so that an error in it reaches the caller.
  settingText_ = true;
  SetWindowTextA(Handle(), text.c_str());
  settingText_ = false;
  std::string now = WindowText(Handle());
  // Setting the text the edit already shows runs no handler.
  if (now == text_) return;
  text_ = now;
  if (OnChange) OnChange(this);
}

void TEdit::Command(WORD code) {
  if (code != EN_CHANGE || settingText_) return;
  std::string now = WindowText(Handle());
  if (now == text_) return;
  text_ = now;
  if (OnChange) Guarded([&] { OnChange(this); });
}

void TEdit::DoExit() {
  // Called by FocusArrived when the focus leaves this edit for another control of the same window.
  if (OnExit) Guarded([&] { OnExit(this); });
}

// ---------------------------------------------------------------------------------------------
// TButton

TButton::~TButton() {
  // The image list belongs to the button and lives as long as it.
  if (glyph_) ImageList_Destroy(glyph_);
}

TControl::CreateParams TButton::Params() const {
  return {"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0};
}

void TButton::Click() {
  if (OnClick) Guarded([&] { OnClick(this); });
}

void TButton::Command(WORD code) {
  if (code == BN_CLICKED) Click();
}

void TButton::SetGlyph(const std::string& resourceName) {
  TBitmap bmp;
  bmp.LoadFromResourceName(resourceName);
  // One image the size of the bitmap, made transparent where the bitmap has its transparent
  // colour.
  HIMAGELIST list = ImageList_Create(bmp.Width(), bmp.Height(), ILC_COLOR24 | ILC_MASK, 1, 0);
  ImageList_AddMasked(list, bmp.Handle(), bmp.TransparentColor());
  BUTTON_IMAGELIST info{};
  info.himl = list;
  info.margin = {2, 0, 2, 0};
  // The glyph sits left of the caption with 2-pixel margins on either side.
  info.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
  SendMessageA(Handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&info));
  // The old list is destroyed only after the button was given the new one.
  if (glyph_) ImageList_Destroy(glyph_);
  glyph_ = list;
}

void TButton::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "Glyph")
    SetGlyph(value);
  else
    TControl::SetProperty(key, value, owner);
}

// ---------------------------------------------------------------------------------------------
// TLabel

TControl::CreateParams TLabel::Params() const {
  // SS_NOTIFY makes the static control send STN_CLICKED, which Command turns into OnClick.
  return {"STATIC", WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0};
}

void TLabel::CreateWnd() {
  // Run from Create after ApplyFont, so the first size is measured in the label's font.
  FitCaption();
}

void TLabel::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  FitCaption();
}

void TLabel::FitCaption() {
  // With AutoSize off the label keeps the size it was given.
  if (!AutoSize) return;
  std::string text = Caption();
  HDC dc = GetDC(Handle());
  // The label's effective font is selected, so the measure matches what the label draws.
  HGDIOBJ old = SelectObject(dc, FontHandle());
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures: r starts at 0,0, so right and bottom come back as width and height.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  // SetSize also moves the design place, so anchoring keeps the new size.
  SetSize(r.right, r.bottom);
}

void TLabel::Command(WORD code) {
  if (code == STN_CLICKED && OnClick) Guarded([&] { OnClick(this); });
}

HBRUSH TLabel::CtlColor(HDC dc) {
  SetTextColor(dc, ColorToRGB(Font().Color));
  // The text is drawn transparently, and the background is the button face.
  SetBkMode(dc, TRANSPARENT);
  return GetSysColorBrush(COLOR_BTNFACE);
}

void TLabel::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "AutoSize")
    AutoSize = ToBool(value);
  else
    TControl::SetProperty(key, value, owner);
  // Runs after every setting, since a font or AutoSize change can change the size the caption
  // needs.
  FitCaption();
}

// ---------------------------------------------------------------------------------------------
// TImage

TControl::CreateParams TImage::Params() const {
  return {"OmbrelisImage", WS_VISIBLE, 0};
}

void TImage::SetPicture(const TBitmap& bitmap) {
  picture_.Assign(bitmap);
  PictureChanged();
}

void TImage::PictureChanged() {
  // An empty picture keeps the current size.
  if (AutoSize && !picture_.Empty()) SetSize(picture_.Width(), picture_.Height());
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TImage::Paint(HDC dc) {
  RECT r{};
  GetClientRect(Handle(), &r);
  // A transparent or empty picture needs the button face under it.
  if (Transparent || picture_.Empty()) FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (Stretch)
    picture_.Draw(dc, 0, 0, Transparent, r.right, r.bottom);
  else
    picture_.Draw(dc, 0, 0, Transparent);
}

LRESULT TImage::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Paint fills the background itself, so erasing first would only flicker.
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      Paint(dc);
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      // Lets a parent print this control into its own device context.
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      pressed_ = true;
      // The mouse is captured, so the release is seen even outside the control.
      SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP:
      if (pressed_) {
        pressed_ = false;
        ReleaseCapture();
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT r{};
        GetClientRect(Handle(), &r);
        // Counts as a click only when released inside the client area.
        if (PtInRect(&r, pt) && OnClick) Guarded([&] { OnClick(this); });
      }
      return 0;
    default:
      return TControl::WndProc(msg, wParam, lParam);
  }
}

void TImage::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "Picture") {
    picture_.LoadFromResourceName(value);
    PictureChanged();
  } else if (key == "Stretch") {
    Stretch = ToBool(value);
  } else if (key == "Transparent") {
    Transparent = ToBool(value);
  } else if (key == "AutoSize") {
    AutoSize = ToBool(value);
    PictureChanged();
  } else {
    TControl::SetProperty(key, value, owner);
  }
}

// ---------------------------------------------------------------------------------------------
// TMemo

TControl::CreateParams TMemo::Params() const {
  // Multiline and read-only: the text is set by code through SetText and Append.
  DWORD style = WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
  if (ScrollBarsSetting == ScrollBars::Vertical) style |= WS_VSCROLL;
  // The client edge frames the text and the scroll bar together; the visual styles draw it
  // as a flat line.
  return {"EDIT", style, WS_EX_CLIENTEDGE};
}

void TMemo::CreateWnd() {
  // Lift the edit control's default text limit, so that no line is ever dropped.
  SendMessageA(Handle(), EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
}

// Posted to a memo to show the lines appended to it (WM_APP: no system control uses it).
constexpr UINT kShowAppendedMessage = WM_APP + 0x4D;

void TMemo::SetText(const std::string& text) {
  // The new text replaces whatever was still waiting to be shown.
  text_ = text;
  appended_.clear();
  SetWindowTextA(Handle(), text.c_str());
}

std::vector<std::string> TMemo::Lines() const {
  // Read from text_, not from the window, so lines not yet shown are included.
  const std::string& text = text_;
  std::vector<std::string> lines;
  size_t start = 0;
  // Example: "a\r\nb\r\n" gives "a" and "b"; a final CR LF adds no empty line, and an empty text
  // gives none.
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

int TMemo::LineCount() const {
  return static_cast<int>(Lines().size());
}

void TMemo::Append(const std::string& line) {
  // The edit control's own cost of an insertion grows with the lines it holds (under Wine it
  // walks them all, several times), so lines logged in one go are inserted together.
  text_ += line;
  text_ += "\r\n";
  appended_ += line;
  appended_ += "\r\n";
  // One message serves the whole batch: showPosted_ stays true until ShowAppended runs; when the
  // post fails it stays false and the next Append tries again.
  if (!showPosted_ && Handle()) showPosted_ = PostMessageA(Handle(), kShowAppendedMessage, 0, 0);
}

void TMemo::ShowAppended() {
  // Cleared first, so a line appended from here on posts a new message.
  showPosted_ = false;
  if (appended_.empty() || !Handle()) return;
  // A position past the end puts the caret at the end without measuring the text, which
  // would cost the whole text (GetWindowTextLengthA converts all of it).
  std::string lines;
  // appended_ is emptied before the sends, so a WM_GETTEXT arriving meanwhile finds nothing
  // waiting and does not insert the lines twice.
  lines.swap(appended_);
  SendMessageA(Handle(), EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
  SendMessageA(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.c_str()));
}

void TMemo::Clear() {
  SetText("");
}

LRESULT TMemo::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kShowAppendedMessage:
      ShowAppended();
      return 0;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // Whoever reads the window's text sees every line.
      ShowAppended();
      break;
    default:
      break;
  }
  return TControl::WndProc(msg, wParam, lParam);
}

HBRUSH TMemo::CtlColor(HDC dc) {
  // Read-only text shows on the window colour, as an editable one would.
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, ColorToRGB(Font().Color));
  return GetSysColorBrush(COLOR_WINDOW);
}

void TMemo::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "ScrollBars") {
    if (value == "vertical")
      ScrollBarsSetting = ScrollBars::Vertical;
    else if (value == "none")
      ScrollBarsSetting = ScrollBars::None;
    else
      throw std::invalid_argument("unknown scroll bars " + value);
    // WS_VSCROLL only takes effect when the window is made, so it is made again; the text and
    // place are kept.
    RecreateWnd();
  } else {
    TControl::SetProperty(key, value, owner);
  }
}

// ---------------------------------------------------------------------------------------------
// TImageList

TImageList::~TImageList() {
  if (handle_) ImageList_Destroy(handle_);
}

void TImageList::LoadStrip(const std::string& resourceName) {
  TBitmap bmp;
  bmp.LoadFromResourceName(resourceName);
  // The strip holds images of Width pixels side by side; its width over Width sets the initial
  // capacity: 160 pixels at Width 16 give 10.
  HIMAGELIST list = ImageList_Create(Width, Height, ILC_COLOR24 | ILC_MASK, bmp.Width() / Width, 0);
  // ImageList_AddMasked cuts the bitmap into as many images as fit, taking the bitmap's
  // transparent colour as the mask.
  ImageList_AddMasked(list, bmp.Handle(), bmp.TransparentColor());
  // The old list is destroyed only after the new one exists.
  if (handle_) ImageList_Destroy(handle_);
  handle_ = list;
}

int TImageList::Count() const {
  // No strip loaded yet means 0 images.
  return handle_ ? ImageList_GetImageCount(handle_) : 0;
}

void TImageList::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "Bitmap")
    LoadStrip(value);
  else
    TComponent::SetProperty(key, value, owner);
}

// ---------------------------------------------------------------------------------------------
// TListView

TControl::CreateParams TListView::Params() const {
  return {WC_LISTVIEWA,
          WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL |
              LVS_NOSORTHEADER,
          0};
}

void TListView::CreateWnd() {
  ApplyExtendedStyle();
}

void TListView::ApplyExtendedStyle() {
  DWORD ex = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
  if (Checkboxes) ex |= LVS_EX_CHECKBOXES;
  if (FlatScrollBars) ex |= LVS_EX_FLATSB;
  // The mask covers all four flags, so a flag switched off is cleared as well as set.
  SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE,
               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_FLATSB, ex);
}

void TListView::InsertColumn(int index) {
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  // The pointer into the caption is only used during this send.
  col.pszText = const_cast<char*>(columns_[index].Caption.c_str());
  col.cx = columns_[index].Width;
  col.iSubItem = index;
  SendMessageA(Handle(), LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&col));
}

void TListView::AddColumn(const std::string& caption, int width, bool autoSize) {
  columns_.push_back({caption, width, autoSize});
  // The new column goes last, then the auto-size columns share the width again.
  InsertColumn(ColumnCount() - 1);
  ShareAutoSizeWidths();
}

int TListView::ColumnWidth(int index) const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETCOLUMNWIDTH, index, 0));
}

void TListView::SetColumnWidth(int index, int width) {
  // at() throws for an unknown column.
  columns_.at(index).Width = width;
  SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, index, width);
}

void TListView::ShareAutoSizeWidths() {
  // sharing_ guards against the resize notifications that setting column widths can bring back
  // here through Resized.
  if (sharing_ || !Handle()) return;
  int autoCount = 0, fixed = 0;
  for (const Column& c : columns_) {
    if (c.AutoSize)
      ++autoCount;
    else
      fixed += c.Width;
  }
  // Without auto-size columns every width stays as given.
  if (autoCount == 0) return;
  sharing_ = true;
  // Setting widths can show or hide a scroll bar and so change the client width: settle
  // on what the list finally offers.
  for (int pass = 0; pass < 3; ++pass) {
    // When the fixed columns already exceed the client width, the share is 0.
    int share = std::max(0, (ClientWidth() - fixed) / autoCount);
    bool changed = false;
    for (int i = 0; i < ColumnCount(); ++i) {
      if (!columns_[i].AutoSize) continue;
      if (ColumnWidth(i) != share) {
        SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, i, share);
        changed = true;
      }
    }
    if (!changed) break;
  }
  sharing_ = false;
}

void TListView::Resized() {
  ShareAutoSizeWidths();
}

void TListView::SetSmallImages(TImageList* images) {
  SendMessageA(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL,
               reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
}

int TListView::ItemCount() const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

int TListView::AddItem(const std::string& caption) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  // Appended after the last row, with image 0 of the small image list.
  item.iItem = ItemCount();
  item.iImage = 0;
  item.pszText = const_cast<char*>(caption.c_str());
  int row =
      static_cast<int>(SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  // subItems_ mirrors the rows in the same order; a failed insert (row -1) leaves it unchanged.
  if (row >= 0) subItems_.insert(subItems_.begin() + row, std::vector<std::string>{});
  return row;
}

void TListView::SetSubItem(int row, int subItem, const std::string& text) {
  // at() throws for an unknown row; the list of sub-items grows as needed, gaps filled with empty
  // texts.
  auto& subs = subItems_.at(row);
  if (static_cast<int>(subs.size()) <= subItem) subs.resize(subItem + 1);
  subs[subItem] = text;
  LVITEMA item{};
  // Column 0 holds the caption, so sub-item 0 is column 1.
  item.iSubItem = subItem + 1;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(Handle(), LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void TListView::AddSubItem(int row, const std::string& text) {
  // The next free sub-item of the row, after its last one.
  SetSubItem(row, static_cast<int>(subItems_.at(row).size()), text);
}

std::string TListView::ItemCaption(int row) const {
  char buffer[1024] = {};
  LVITEMA item{};
  item.iSubItem = 0;
  item.pszText = buffer;
  item.cchTextMax = sizeof(buffer);
  SendMessageA(Handle(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  // The text is cut at 1023 characters; the buffer is zero-filled, so a failed read gives an empty
  // text.
  return buffer;
}

std::string TListView::SubItem(int row, int subItem) const {
  // Read from the mirror, not the control; an index past the row's sub-items gives an empty text.
  const auto& subs = subItems_.at(row);
  return subItem < static_cast<int>(subs.size()) ? subs[subItem] : std::string();
}

int TListView::SubItemCount(int row) const {
  return static_cast<int>(subItems_.at(row).size());
}

bool TListView::ItemChecked(int row) const {
  UINT state =
      static_cast<UINT>(SendMessageA(Handle(), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
  // The state image index is in bits 12 to 15: 1 is the unchecked box and 2 the checked one.
  return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void TListView::SetItemChecked(int row, bool checked) {
  LVITEMA item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageA(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

bool TListView::ItemSelected(int row) const {
  return (SendMessageA(Handle(), LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void TListView::SetItemSelected(int row, bool selected) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  SendMessageA(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

int TListView::Selected() const {
  // Searching from -1 starts at the first row; -1 when nothing is selected.
  return static_cast<int>(
      SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int TListView::ItemImageIndex(int row) const {
  LVITEMA item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  SendMessageA(Handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return item.iImage;
}

POINT TListView::ItemPosition(int row) const {
  POINT pt{};
  SendMessageA(Handle(), LVM_GETITEMPOSITION, row, reinterpret_cast<LPARAM>(&pt));
  return pt;
}

void TListView::Clear() {
  SendMessageA(Handle(), LVM_DELETEALLITEMS, 0, 0);
  // The mirror is emptied together with the rows.
  subItems_.clear();
}

LRESULT TListView::CustomDraw(NMLVCUSTOMDRAW* draw) {
  DWORD stage = draw->nmcd.dwDrawStage;
  // Per-item notifications are asked for only when a cell handler exists, and each item then asks
  // for its sub-items.
  if (stage == CDDS_PREPAINT) return OnCustomDrawSubItem ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
  if (stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
  if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return CDRF_DODEFAULT;

  // Every cell starts from the list's own font and brush.
  HDC dc = draw->nmcd.hdc;
  // Every cell starts from the list's own font and the window colour, so one cell's changes never
  // carry over to the next.
  canvas_.SetHandle(dc);
  canvas_.Font = Font();
  canvas_.Brush.Color = clWindow;
  SelectObject(dc, FontHandle());
  // The list's font was selected just before, so the previous cell's font handle is no longer in
  // use when it is released.
  cellFont_.reset();
  int row = static_cast<int>(draw->nmcd.dwItemSpec);
  bool defaultDraw = true;
  Guarded(
      [&] { OnCustomDrawSubItem(this, row, draw->iSubItem, draw->nmcd.uItemState, defaultDraw); });
  // A handler that painted the cell itself sets defaultDraw to false, and the list paints nothing
  // there.
  if (!defaultDraw) return CDRF_SKIPDEFAULT;
  draw->clrText = ColorToRGB(canvas_.Font.Color);
  // The background is set only when the handler changed it; otherwise the list keeps its own.
  if (canvas_.Brush.Color != clWindow) draw->clrTextBk = ColorToRGB(canvas_.Brush.Color);
  TFont listFont = Font();
  listFont.Color = canvas_.Font.Color;
  // A new font handle is made only when the cell's font differs in more than its colour; cellFont_
  // keeps it alive until the next cell.
  if (!(canvas_.Font == listFont)) {
    cellFont_.reset(canvas_.Font.CreateHandle());
    SelectObject(dc, cellFont_.get());
  }
  // CDRF_NEWFONT tells the list that the font or colours of this cell changed.
  return CDRF_NEWFONT;
}

bool TListView::Notify(NMHDR* header, LRESULT& result) {
  switch (header->code) {
    case NM_CUSTOMDRAW:
      result = CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
      return true;
    case LVN_ITEMCHANGED: {
      auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      // The XOR of old and new state isolates the selection bit, so focus or check changes run no
      // handler; iItem -1 stands for every item and is skipped.
      if ((change->uChanged & LVIF_STATE) && change->iItem >= 0 &&
          ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) && OnSelectItem) {
        bool selected = (change->uNewState & LVIS_SELECTED) != 0;
        Guarded([&] { OnSelectItem(this, change->iItem, selected); });
      }
      // False lets default processing follow; the result is left untouched.
      return false;
    }
    default:
      return false;
  }
}

void TListView::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "Columns") {
    // "Caption;Caption:60;Caption:auto": a width in pixels, or an auto-size column.
    for (const std::string& entry : Split(value, ';')) {
      size_t colon = entry.find(':');
      std::string caption = entry.substr(0, colon);
      std::string spec = colon == std::string::npos ? "" : entry.substr(colon + 1);
      columns_.push_back(
          {caption, spec.empty() || spec == "auto" ? 50 : ToInt(spec), spec == "auto"});
      InsertColumn(ColumnCount() - 1);
    }
    ShareAutoSizeWidths();
  } else if (key == "Checkboxes") {
    Checkboxes = ToBool(value);
    ApplyExtendedStyle();
  } else if (key == "FlatScrollBars") {
    FlatScrollBars = ToBool(value);
    ApplyExtendedStyle();
  } else if (key == "SmallImages") {
    auto* images = owner.Find<TImageList>(value);
    if (!images) throw std::invalid_argument("no image list " + value);
    SetSmallImages(images);
  } else {
    TControl::SetProperty(key, value, owner);
  }
}

// ---------------------------------------------------------------------------------------------
// TTabSheet and TPageControl

TControl::CreateParams TTabSheet::Params() const {
  // A tab sheet starts hidden; SetActivePage shows the active one.
  return {"OmbrelisPanel", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
}

void TTabSheet::CreateWnd() {
  // A sheet made inside a page control registers itself there; under any other parent it is a
  // plain panel.
  if (TPageControl* pc = PageControl()) pc->AddPage(this);
}

TPageControl* TTabSheet::PageControl() const {
  return dynamic_cast<TPageControl*>(Parent());
}

int TTabSheet::PageIndex() const {
  TPageControl* pc = PageControl();
  if (!pc) return -1;
  // The page's place among all pages, hidden tabs included; -1 outside a page control.
  for (int i = 0; i < pc->PageCount(); ++i)
    if (pc->Pages(i) == this) return i;
  return -1;
}

void TTabSheet::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  if (TPageControl* pc = PageControl()) pc->UpdateTabs();
}

void TTabSheet::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  TPageControl* pc = PageControl();
  if (key == "ImageIndex") {
    ImageIndex = ToInt(value);
    if (pc) pc->UpdateTabImage(this);
  } else if (key == "TabVisible") {
    TabVisible = ToBool(value);
    if (pc) pc->UpdateTabs();
  } else {
    TControl::SetProperty(key, value, owner);
  }
}

TControl::CreateParams TPageControl::Params() const {
  return {WC_TABCONTROLA, WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
}

void TPageControl::SetImages(TImageList* images) {
  SendMessageA(Handle(), TCM_SETIMAGELIST, 0,
               reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
}

void TPageControl::AddPage(TTabSheet* page) {
  pages_.push_back(page);
  // The tab goes last in the row; the page's place in pages_ is kept even while its tab is hidden.
  InsertTab(static_cast<int>(SendMessageA(Handle(), TCM_GETITEMCOUNT, 0, 0)), page);
  if (pages_.size() == 1) AlignControls();  // the first tab gives the row its height
  // The first page becomes active.
  if (!active_) SetActivePage(page);
}

void TPageControl::InsertTab(int tab, TTabSheet* page) {
  std::string caption = page->Caption();
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
  item.pszText = caption.data();
  item.iImage = page->ImageIndex;
  // The page pointer is stored with the tab.
  item.lParam = reinterpret_cast<LPARAM>(page);
  SendMessageA(Handle(), TCM_INSERTITEMA, tab, reinterpret_cast<LPARAM>(&item));
}

std::vector<std::string> TPageControl::TabCaptions() const {
  std::vector<std::string> captions;
  int count = static_cast<int>(SendMessageA(Handle(), TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // Captions are cut at 255 characters.
    char buffer[256] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof(buffer);
    SendMessageA(Handle(), TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    captions.push_back(buffer);
  }
  return captions;
}

// The whole row is rebuilt, since hidden pages have no tab and the tab indices shift: with pages
// A, B (hidden) and C, A is tab 0 and C tab 1.
void TPageControl::UpdateTabs() {
  SendMessageA(Handle(), TCM_DELETEALLITEMS, 0, 0);
  int tab = 0;
  for (TTabSheet* page : pages_)
    if (page->TabVisible) InsertTab(tab++, page);
  // The selection follows the active page, or is cleared (-1) when that page has no tab.
  SendMessageA(Handle(), TCM_SETCURSEL, TabIndex(), 0);
  // The tab row's height may have changed, and the pages are placed under it again.
  AlignControls();
}

void TPageControl::UpdateTabImage(TTabSheet* page) {
  int tab = 0;
  for (TTabSheet* p : pages_) {
    if (!p->TabVisible) continue;
    if (p == page) {
      TCITEMA item{};
      item.mask = TCIF_IMAGE;
      item.iImage = page->ImageIndex;
      SendMessageA(Handle(), TCM_SETITEMA, tab, reinterpret_cast<LPARAM>(&item));
      // Only a visible page has a tab to update.
      return;
    }
    ++tab;
  }
}

int TPageControl::TabIndex() const {
  int tab = 0;
  for (TTabSheet* page : pages_) {
    if (!page->TabVisible) continue;
    if (page == active_) return tab;
    ++tab;
  }
  // -1 when no page is active or the active page's tab is hidden.
  return -1;
}

void TPageControl::SelectTab(int tabIndex) {
  int tab = 0;
  for (TTabSheet* page : pages_) {
    if (!page->TabVisible) continue;
    // Maps a tab index to the page through the visible pages only.
    if (tab++ == tabIndex) {
      SetActivePage(page);
      return;
    }
  }
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == active_) return;
  TTabSheet* old = active_;
  active_ = page;
  // The page is placed first, so it shows at its final size.
  AlignControls();
  // The new page is shown before the old one is hidden, so the area is never without a page.
  if (page) page->SetVisible(true);
  if (old) old->SetVisible(false);
  SendMessageA(Handle(), TCM_SETCURSEL, TabIndex(), 0);
  // OnShow runs last, once the page is visible and its tab selected.
  if (page && page->OnShow) Guarded([&] { page->OnShow(page); });
}

void TPageControl::AlignControls() {
  RECT r{};
  GetClientRect(Handle(), &r);
  // TCM_ADJUSTRECT with FALSE turns the control's area into the display area under the tabs; every
  // page gets that same rectangle.
  SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  for (TTabSheet* page : pages_) page->Place(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool TPageControl::Notify(NMHDR* header, LRESULT& result) {
  if (header->code == TCN_SELCHANGE) {
    // TCM_GETCURSEL gives a tab index, which SelectTab maps to a page.
    SelectTab(static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0)));
    result = 0;
    return true;
  }
  return false;
}

void TPageControl::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "Images") {
    auto* images = owner.Find<TImageList>(value);
    if (!images) throw std::invalid_argument("no image list " + value);
    SetImages(images);
  } else if (key == "ActivePage") {
    pendingActive_ = value;  // the pages are made after the page control
  } else {
    TControl::SetProperty(key, value, owner);
  }
}

void TPageControl::Loaded(TForm& owner) {
  // Nothing was named, or the name was already resolved.
  if (pendingActive_.empty()) return;
  auto* page = owner.Find<TTabSheet>(pendingActive_);
  if (!page) throw std::invalid_argument("no page " + pendingActive_);
  // Cleared before SetActivePage, so a later Loaded does nothing.
  pendingActive_.clear();
  SetActivePage(page);
}

// ---------------------------------------------------------------------------------------------
// TTimer

TTimer::TTimer() {
  // The window class is registered once per process, on the first timer made.
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "OmbrelisTimer";
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
  // A message-only window receives WM_TIMER without anything shown on screen.
  window_ = CreateWindowExA(0, "OmbrelisTimer", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  // The object pointer is stored before Update can start the timer, so every WM_TIMER finds it.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  Update();
}

TTimer::~TTimer() {
  if (window_) {
    KillTimer(window_, 1);
    // The pointer is cleared first, so a timer message handled after this point finds no object.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void TTimer::Update() {
  // SetTimer with the same id would replace the timer, but killing first also stops it when
  // disabled or at interval 0, which means off.
  KillTimer(window_, 1);
  if (enabled_ && interval_ > 0) SetTimer(window_, 1, interval_, nullptr);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  Update();
}

LRESULT CALLBACK TTimer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER) {
    auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // enabled_ is checked again, so a timer message already waiting when the timer was disabled
    // runs no handler.
    if (timer && timer->enabled_ && timer->OnTimer) Guarded([&] { timer->OnTimer(timer); });
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void TTimer::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "Interval")
    SetInterval(static_cast<unsigned>(ToInt(value)));
  else if (key == "Enabled")
    SetEnabled(ToBool(value));
  else
    TComponent::SetProperty(key, value, owner);
}

// ---------------------------------------------------------------------------------------------
// Menus

void TMenuItem::Click() {
  if (OnClick) Guarded([&] { OnClick(this); });
}

void TPopupMenu::Popup(int x, int y) {
  HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < items_.size(); ++i) {
    // Separators get no command; item i gets command i + 1, since 0 means that nothing was chosen.
    if (items_[i]->IsSeparator())
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(menu, MF_STRING, i + 1, items_[i]->Caption.c_str());
  }
  // The main window owns the menu while it shows, else (hidden in the tray) the application's.
  TForm* form = Application().MainForm();
  HWND owner = form && form->Handle() && IsWindowVisible(form->Handle()) ? form->Handle()
                                                                          : Application().Handle();
  // The owner must be in front, or the menu does not close when the user clicks elsewhere.
  SetForegroundWindow(owner);
  // TPM_RETURNCMD returns the chosen command instead of posting WM_COMMAND, so the item is found
  // here.
  int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
  // An empty message posted to the owner after the menu ends makes the owner's thread process a
  // message, so the next showing of the menu behaves.
  PostMessageA(owner, WM_NULL, 0, 0);
  // The menu is destroyed before the handler runs, so the handler may open another one.
  DestroyMenu(menu);
  if (chosen > 0 && chosen <= static_cast<int>(items_.size())) items_[chosen - 1]->Click();
}

// ---------------------------------------------------------------------------------------------
// File dialogs

bool TOpenDialog::Execute() {
  FileDialogRequest request;
  request.kind = IsSave() ? FileDialogRequest::Kind::Save : FileDialogRequest::Kind::Open;
  // The dialog is owned by the main form when there is one.
  request.owner = Application().MainForm() ? Application().MainForm()->Handle() : nullptr;
  request.filter = Filter;
  request.title = Title;
  request.defaultExt = DefaultExt;
  request.initialDir = InitialDir;
  request.flags = Options;
  // The current name is the one the dialog starts with; when RunFileDialog reports false, FileName
  // is left unchanged.
  request.fileName = FileName;
  if (!Dialogs().RunFileDialog(request)) return false;
  FileName = request.fileName;
  return true;
}

void TOpenDialog::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "Filter") {
    Filter = value;
  } else if (key == "Options") {
    DWORD flags = 0;
    // Comma-separated names, such as "ofHideReadOnly,ofFileMustExist"; an unknown name throws
    // before Options is touched.
    for (const std::string& option : Split(value, ',')) {
      if (option == "ofHideReadOnly")
        flags |= OFN_HIDEREADONLY;
      else if (option == "ofPathMustExist")
        flags |= OFN_PATHMUSTEXIST;
      else if (option == "ofFileMustExist")
        flags |= OFN_FILEMUSTEXIST;
      else if (option == "ofEnableSizing")
        flags |= OFN_ENABLESIZING;
      else
        throw std::invalid_argument("unknown dialog option " + option);
    }
    // The set given replaces the previous options rather than adding to them.
    Options = flags;
  } else {
    TComponent::SetProperty(key, value, owner);
  }
}
