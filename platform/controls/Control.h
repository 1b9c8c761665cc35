#pragma once
// A control: a window with position, alignment or anchors, caption, font and visibility. The
// base also hands the notifications a parent window receives back to the child control they
// come from (commands, notifications, colours), so that each control handles its own.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Handles.h"
#include "platform/controls/Component.h"

namespace platform {

class TPopupMenu;

enum class TAlign { None, Top, Bottom, Left, Right, Client };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

enum class TCursor { Default, HandPoint };

// A control: a window with position, alignment or anchors, caption, font and visibility.
class TControl : public TComponent {
 public:
  TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  ~TControl() override;

  // Creates the window inside parent (nullptr: a top-level window, owned by the application's
  // window, so the application must be initialised) at the given bounds.
  void Create(TControl* parent, int left, int top, int width, int height,
              const std::string& caption);

  HWND Handle() const { return handle_.get(); }
  TControl* Parent() const { return parent_; }
  const std::vector<TControl*>& Controls() const { return children_; }
  // The control that owns a window of this layer, or nullptr.
  static TControl* FromHandle(HWND hwnd);

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  RECT BoundsRect() const;  // in the parent's client coordinates
  int ClientWidth() const;
  int ClientHeight() const;
  // Moves the control from code; its anchors keep it there relative to the parent's edges.
  void SetBounds(int left, int top, int width, int height);
  void SetSize(int width, int height);

  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  virtual std::string Caption() const;
  virtual void SetCaption(const std::string& caption);

  void SetFocus();
  bool Focused() const;

  TAlign Align = TAlign::None;
  TAnchors Anchors = akLeft | akTop;
  TCursor Cursor = TCursor::Default;
  TPopupMenu* PopupMenu = nullptr;  // opened by a right click

  // The control's font: its own when set, else its parent's.
  const TFont& Font() const;
  HFONT FontHandle() const;
  void SetFont(const TFont& font);
  bool HasOwnFont() const { return hasOwnFont_; }

  // Places the aligned and anchored children for the current client size.
  virtual void AlignControls();
  // The area in which the children are laid out: the client area, unless scrolled.
  virtual RECT AlignArea() const;
  // Where the anchors keep the control: its bounds in the client area of the size its parent
  // was designed at.
  const RECT& DesignBounds() const { return designBounds_; }

  // The focus moved from this control to another control of the same window, and stayed.
  virtual void DoExit() {}

 protected:
  struct CreateParams {
    const char* className = "";
    DWORD style = 0;
    DWORD exStyle = 0;
  };
  virtual CreateParams Params() const = 0;
  // Runs right after the window exists.
  virtual void CreateWnd() {}
  // A control without a tab stop goes in front of the siblings made before it (later pictures
  // and labels paint over earlier ones), unless it keeps the order in which it was made.
  virtual bool KeepsCreationOrder() const { return false; }
  // Makes the window again, for a style that only takes effect at creation.
  void RecreateWnd();

  // The window procedure of this control; the default passes the message on.
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Notifications the parent receives from this control, handed back to it.
  virtual void Command(WORD /*code*/) {}
  virtual bool Notify(NMHDR* /*header*/, LRESULT& /*result*/) { return false; }
  virtual HBRUSH CtlColor(HDC /*dc*/) { return nullptr; }
  // The window's size changed (after the children were placed again).
  virtual void Resized() {}

  // How a control reaches the window that holds it (the form, which keeps the active control):
  // each passes the news on to the parent, up to the control that overrides it.
  // The input focus arrived at the control (a control inside this one).
  virtual void FocusArrived(TControl& control);
  // The control goes away, and the controls inside it with it.
  virtual void ControlRemoved(TControl& control);

  // Places the control for its alignment or anchors.
  void Place(int left, int top, int width, int height);
  // Places a child that fills an area this control decides (a page of a page control).
  void PlaceChild(TControl& child, const RECT& area);
  // The client size against which the children's anchors are laid out.
  void SetDesignClientSize(int width, int height) { designClient_ = {width, height}; }
  void AddChild(TControl* child);
  void RemoveChild(TControl* child);
  void ApplyFont();
  // Unhooks the control from its window and destroys the window with its child windows.
  void DestroyHandle();

 private:
  // The window procedure of our own control classes (form, panel, picture); the windows of the
  // system's control classes are subclassed.
  static LRESULT CALLBACK OwnClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR refData);
  static bool RegisterOwnClasses();
  // Every message of the control's window, from either of the two procedures.
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void PlaceAnchored(TControl& child, const RECT& client);
  // Makes the window of this control's class inside parent (nullptr: a top-level window), less
  // the given styles, and hooks the control to it.
  void MakeWindow(TControl* parent, const RECT& bounds, const std::string& text,
                  DWORD withoutStyle = 0);
  // Takes the control's hooks off its window.
  void Unhook();
  // Gives the descendants that inherit this control's font its current handle.
  void ApplyInheritedFont();

  UniqueWindow handle_;
  bool ownClass_ = false;  // the window is of one of our own classes, not subclassed
  TControl* parent_ = nullptr;
  std::vector<TControl*> children_;
  SIZE designClient_{0, 0};
  RECT designBounds_{};
  bool hasOwnFont_ = false;
  TFont font_;
  UniqueFont fontHandle_;
  bool aligning_ = false;
};

// The window's text.
std::string windowText(HWND hwnd);

}  // namespace platform
