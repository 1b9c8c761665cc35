#pragma once
// The main window of a program, or any top-level window of ours, and the owner of the
// components made for it.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Handles.h"
#include "platform/controls/Component.h"
#include "platform/controls/Control.h"

namespace platform {

// The main window of a program, or any top-level window of ours. Its members live in Form.cpp
// (creation, showing, closing), FormFocus.cpp (the active control), FormNavigation.cpp (the tab
// order and the keys that move through it) and FormScrolling.cpp.
class TForm : public TControl, public TMainWindow {
 public:
  TForm();
  ~TForm() override;

  // Builds the window with a client area of the design size, in which the components are then
  // made at their design places; SetSize afterwards gives the window its own size.
  void CreateForm(int designClientWidth, int designClientHeight);

  // The components owned by the form.
  template <class T>
  T* Add(std::unique_ptr<T> component) {
    T* raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

  // Shows the window; the first time, centred on the screen.
  void Show();
  void Close();
  void SetIcon(const std::string& resourceName);

  // Runs after every component exists, before the window is first shown.
  TNotifyEvent OnCreate;
  // Runs at every close; setting CanClose to false keeps the window open.
  std::function<void(TObject* Sender, bool& CanClose)> OnCloseQuery;

  // Runs OnCreate (guarded).
  void DoCreate();

  HWND MainWindowHandle() const override { return Handle(); }
  void ShowMainWindow() override { Show(); }

  // The controls that Tab visits, in order: the children in the order they were made (the
  // layout's tab order), each container's own stop (a page control) before the controls
  // inside it, skipping what is hidden or disabled.
  std::vector<TControl*> TabOrder() const;
  // Tab and Shift+Tab move through the tab order; Ctrl+Tab and Ctrl+Shift+Tab switch the pages
  // of the page control that has the focus or holds it.
  bool DialogKey(const MSG& msg) override;

  // Scrolled, the controls are laid out in an area as large as their range.
  RECT AlignArea() const override;

 protected:
  CreateParams Params() const override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void FocusArrived(TControl& control) override;
  void ControlRemoved(TControl& control) override;

 private:
  bool CloseQuery();
  // Moves the focus to the next (or previous) control in tab order, round the end.
  void SelectNext(bool forward);
  // How far the controls reach: scroll bars show when that is beyond the client area.
  SIZE ScrollRange() const;
  void UpdateScrollBars();
  void Scroll(int bar, WORD request);

  POINT scroll_{0, 0};
  // The active control: the control of this window that has the input focus, which runs its
  // exit handler when the focus moves on to another control of the window.
  TControl* activeControl_ = nullptr;
  TControl* arriving_ = nullptr;  // the last control the focus arrived at
  bool exiting_ = false;
  // Declared after the active control, so that it is still there while the components go.
  std::vector<std::unique_ptr<TComponent>> components_;
  UniqueIcon icon_;
  bool shownOnce_ = false;
  HWND lastFocus_ = nullptr;
};

}  // namespace platform
