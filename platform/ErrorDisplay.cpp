#include "platform/ErrorDisplay.h"

#include <windows.h>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/portable/ErrorText.h"

namespace platform {

namespace {

// The main window while it exists, else the application's window.
HWND messageOwner() {
  HWND main = Application().MainFormHandle();
  return main ? main : Application().Handle();
}

}  // namespace

void showError(const std::string& message) {
  Seam<IDialogs>::get().showMessageBox(messageOwner(), errorDisplayText(message),
                                       Application().Title(), MB_OK | MB_ICONERROR);
}

void ShowMessage(const std::string& text) {
  Seam<IDialogs>::get().showMessageBox(messageOwner(), text, Application().Title(), MB_OK);
}

}  // namespace platform
