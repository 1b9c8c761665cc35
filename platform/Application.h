#pragma once
// The application object: title, the application's own window (which carries the taskbar
// button), the message loop, and the error display for errors escaping event handlers.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

class TForm;

class TApplication {
 public:
  TApplication() = default;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // Registers the window classes, loads the common controls and creates the application's
  // window. Calling it again does nothing.
  void Initialize();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // The full path of the running executable.
  std::string ExeName() const;
  // The application's own window: owner of the forms and of the taskbar button.
  HWND Handle() const { return handle_; }

  // The first form created becomes the main form; closing it ends Run.
  TForm* MainForm() const { return mainForm_; }
  void SetMainForm(TForm* form) { mainForm_ = form; }
  void FormDestroyed(TForm* form);

  // Shows the main form and dispatches messages until the main form closes.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Dispatches the messages that are waiting, then returns.
  void ProcessMessages();
  // Dispatches one message through the same path as Run (keyboard navigation included).
  void DispatchOne(MSG& msg);

  // The error display: a box captioned with the title, the error icon, one OK button and the
  // message with a full stop added when its last character sorts after ".".
  void ShowError(const std::string& message);

  // Minimising the main form minimises the application. OnMinimize runs first; when it
  // returns true it has dealt with the minimise itself and nothing else happens.
  std::function<bool()> OnMinimize;
  void Minimize();
  // Brings the application back from minimised or hidden and the main form to the front.
  void Restore();

 private:
  HWND handle_ = nullptr;
  std::string title_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

TApplication& Application();

// Runs an event handler; an error escaping it ends the handler and is shown in the error
// display, and the program goes on.
template <class F>
void Guarded(F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    Application().ShowError(e.what());
  } catch (...) {
    Application().ShowError("Unknown error");
  }
}

// The simple message display: modal, one OK button, the application title as caption.
void ShowMessage(const std::string& text);
