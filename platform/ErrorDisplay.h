#pragma once
// The error display, and the simple message display: modal boxes owned by the main window
// (else by the application's window) and captioned with the application's title. A text is
// either in the code page, as the program's texts are, or in UTF-16 where it names a file.
#include <exception>
#include <string>

namespace platform {

// A box with the error icon, one OK button and the message, with a full stop added when its
// last character sorts after ".".
void showError(const std::string& message);
void showError(const std::wstring& message);

// The error display for an error that escaped a handler: a platform error's message, or for
// any other failure words that say what happened (never the name of an exception type).
void showError(const std::exception& error);

// Runs an event handler; an error escaping it ends the handler and is shown in the error
// display, and the program goes on.
template <class F>
void guarded(F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    showError(e);
  } catch (...) {
    showError(std::string("Unknown error"));
  }
}

// The simple message display: modal, one OK button, the application title as caption.
void ShowMessage(const std::string& text);
void ShowMessage(const std::wstring& text);

}  // namespace platform
