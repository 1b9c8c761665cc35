#pragma once
// The open and save dialogs.
#include <windows.h>

#include <commdlg.h>

#include <string>

#include "platform/controls/Component.h"

namespace platform {

// The open and save dialogs, run through the dialog seam.
class TOpenDialog : public TComponent {
 public:
  std::string Filter;  // "Description|Pattern"
  std::string Title;
  std::wstring FileName;  // UTF-16, as the system names the file
  DWORD Options = OFN_HIDEREADONLY | OFN_ENABLESIZING;
  // True when the user chose a file; FileName then holds its full path.
  bool Execute();

 protected:
  virtual bool IsSave() const { return false; }
};

class TSaveDialog : public TOpenDialog {
 protected:
  bool IsSave() const override { return true; }
};

}  // namespace platform
