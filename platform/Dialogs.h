#pragma once
// The seam for the system's modal boxes and file dialogs: tests install a double so that no
// box ever waits for a person. Texts are UTF-16 here: a message may name a file whose name the
// code page cannot spell, and a chosen file's name is taken as the system gives it.
#include <windows.h>

#include <string>

#include "platform/portable/Seam.h"

namespace platform {

struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  HWND owner = nullptr;
  std::string filter;  // "Description|Pattern|..." as the dialog component holds it
  std::string title;
  DWORD flags = 0;        // OFN_* flags
  std::wstring fileName;  // in: the initial name; out: the chosen file's full path
};

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // A modal message box (MessageBoxW); returns the button that closed it (IDOK, ...).
  virtual int showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                             UINT flags) = 0;
  // A modal open or save dialog; true and request.fileName set when the user chose a file.
  virtual bool runFileDialog(FileDialogRequest& request) = 0;
  // Brings a window to the front (SetForegroundWindow) before a box that must be seen; true
  // when the system did so. Doubles override it to watch the order of the calls.
  virtual bool setForegroundWindow(HWND window);
};

template <>
IDialogs& Seam<IDialogs>::real;

}  // namespace platform
