#pragma once
// The error display, and the simple message display: modal boxes owned by the main window
// (else by the application's window) and captioned with the application's title.
#include <exception>
#include <string>

namespace platform {

// A box with the error icon, one OK button and the message, with a full stop added when its
// last character sorts after ".".
void showError(const std::string& message);

// Runs an event handler; an error escaping it ends the handler and is shown in the error
// display, and the program goes on.
template <class F>
void guarded(F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    showError(e.what());
  } catch (...) {
    showError("Unknown error");
  }
}

// The simple message display: modal, one OK button, the application title as caption.
void ShowMessage(const std::string& text);

}  // namespace platform
