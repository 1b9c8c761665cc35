#include "platform/ErrorDisplay.h"

#include <windows.h>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/portable/ErrorText.h"

namespace {

// The main window while it exists, else the application's window.
HWND MessageOwner() {
  HWND main = Application().MainFormHandle();
  return main ? main : Application().Handle();
}

}  // namespace

void ShowError(const std::string& message) {
  Dialogs().ShowMessageBox(MessageOwner(), ErrorDisplayText(message), Application().Title(),
                           MB_OK | MB_ICONERROR);
}

void ShowMessage(const std::string& text) {
  Dialogs().ShowMessageBox(MessageOwner(), text, Application().Title(), MB_OK);
}
