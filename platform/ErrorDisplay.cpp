#include "platform/ErrorDisplay.h"

#include <windows.h>

#include <new>
#include <stdexcept>

#include "platform/Application.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/portable/ErrorText.h"
#include "platform/portable/PlatformError.h"

namespace platform {

namespace {

// The main window while it exists, else the application's window.
HWND messageOwner() {
  HWND main = Application().MainFormHandle();
  return main ? main : Application().Handle();
}

std::wstring caption() {
  return wideFromCodePage(Application().Title());
}

}  // namespace

void showError(const std::wstring& message) {
  Seam<IDialogs>::get().showMessageBox(messageOwner(), errorDisplayText(message), caption(),
                                       MB_OK | MB_ICONERROR);
}

void showError(const std::string& message) {
  showError(wideFromCodePage(message));
}

void showError(const std::exception& error) {
  if (const auto* platformError = dynamic_cast<const PlatformError*>(&error)) {
    if (platformError->isWide()) return showError(platformError->wideMessage());
    return showError(std::string(platformError->what()));
  }
  // What the standard library raises names its own types and functions ("std::bad_alloc",
  // "basic_string::_M_create"): the user is told what happened instead. A text too long for
  // the memory is the same want of memory as a failed allocation.
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error))
    return showError(std::string("Not enough memory to finish this action"));
  if (dynamic_cast<const std::runtime_error*>(&error)) return showError(std::string(error.what()));
  showError(std::string("An unexpected fault stopped this action"));
}

void ShowMessage(const std::wstring& text) {
  Seam<IDialogs>::get().showMessageBox(messageOwner(), text, caption(), MB_OK);
}

void ShowMessage(const std::string& text) {
  ShowMessage(wideFromCodePage(text));
}

}  // namespace platform
