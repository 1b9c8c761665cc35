#pragma once
// The application object: title, the application's own window (which carries the taskbar
// button), the main window and the message loop.
#include <windows.h>

#include <string>

#include "platform/Handles.h"

namespace platform {

// What the application object needs of its main window (the control layer's form).
class TMainWindow {
 public:
  virtual HWND MainWindowHandle() const = 0;
  // Shows the window and brings it to the front.
  virtual void ShowMainWindow() = 0;
  // Keyboard navigation the window does itself, before the system's dialog keys; true when
  // the message needs nothing more.
  virtual bool DialogKey(const MSG& msg) = 0;

 protected:
  ~TMainWindow() = default;
};

class TApplication {
 public:
  TApplication() = default;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Loads the common controls and creates the application's window, which owns the forms: the
  // program's entry (and a test's fixture) calls it before any form is made. Calling it again
  // does nothing.
  void Initialize();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // The application's own window: owner of the forms and of the taskbar button.
  HWND Handle() const { return handle_.get(); }

  // The first form created becomes the main form; closing it ends Run. A new main form, once
  // the previous one is gone, starts the program afresh (not terminated).
  TMainWindow* MainForm() const { return mainForm_; }
  void SetMainForm(TMainWindow* form);
  void FormDestroyed(TMainWindow* form);
  // The main form's window, or nullptr.
  HWND MainFormHandle() const;

  // Shows the main form and dispatches messages until the main form closes.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Dispatches the messages that are waiting, then returns.
  void ProcessMessages();
  // Dispatches one message through the same path as Run (keyboard navigation included).
  void DispatchOne(MSG& msg);

  // Minimising the main form minimises the application.
  void Minimize();
  // Brings the application back from minimised or hidden and the main form to the front.
  void Restore();

 private:
  UniqueWindow handle_;
  std::string title_;
  TMainWindow* mainForm_ = nullptr;
  bool terminated_ = false;
};

TApplication& Application();

}  // namespace platform
