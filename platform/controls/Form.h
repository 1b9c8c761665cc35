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
#include "platform/controls/Control.h"

namespace platform {

// The main window of a program, or any top-level window of ours.
class TForm : public TControl, public TMainWindow {
 public:
  TForm();
  ~TForm() override;

  // Builds the window with a client area of the design size, in which the components are then
  // made at their design places; SetSize afterwards gives the window its own size.
  void CreateForm(int designClientWidth, int designClientHeight);

  // Components owned by the form, found by name.
  template <class T>
  T* Add(std::unique_ptr<T> component) {
    T* raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }
  TComponent* FindComponent(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

  // Shows the window; the first time, centred on the screen.
  void Show();
  void Close();
  void SetIcon(const std::string& resourceName);
  HICON Icon() const { return icon_.get(); }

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
  // Moves the focus to the next (or previous) control in tab order, round the end.
  void SelectNext(bool forward);
  // Tab and Shift+Tab move through the tab order; Ctrl+Tab and Ctrl+Shift+Tab switch the pages
  // of the page control that has the focus or holds it.
  bool DialogKey(const MSG& msg) override;

  // Scroll bars show when controls reach beyond the client area.
  SIZE ScrollRange() const;
  POINT ScrollPosition() const { return scroll_; }
  RECT AlignArea() const override;

 protected:
  CreateParams Params() const override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool CloseQuery();
  void UpdateScrollBars();
  void Scroll(int bar, WORD request);
  POINT scroll_{0, 0};
  std::vector<std::unique_ptr<TComponent>> components_;
  UniqueIcon icon_;
  bool shownOnce_ = false;
  HWND lastFocus_ = nullptr;
};

}  // namespace platform
