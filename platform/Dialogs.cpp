#include "platform/Dialogs.h"

#include <commdlg.h>

#include "platform/portable/FileFilter.h"

namespace platform {
namespace {

class SystemDialogs final : public IDialogs {
 public:
  int showMessageBox(HWND owner, const std::string& text, const std::string& caption,
                     UINT flags) override {
    return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
  }

  bool runFileDialog(FileDialogRequest& request) override {
    std::string filter = fileDialogFilter(request.filter);
    char file[MAX_PATH * 4] = {};
    request.fileName.copy(file, sizeof(file) - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = request.owner;
    ofn.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.lpstrInitialDir = request.initialDir.empty() ? nullptr : request.initialDir.c_str();
    ofn.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    ofn.lpstrDefExt = request.defaultExt.empty() ? nullptr : request.defaultExt.c_str();
    ofn.Flags = request.flags | OFN_EXPLORER;
    BOOL ok = request.kind == FileDialogRequest::Kind::Open ? GetOpenFileNameA(&ofn)
                                                            : GetSaveFileNameA(&ofn);
    if (!ok) return false;
    request.fileName = file;
    return true;
  }
};

SystemDialogs systemDialogs;

}  // namespace

bool IDialogs::setForegroundWindow(HWND window) {
  return ::SetForegroundWindow(window) != FALSE;
}

template <>
IDialogs& Seam<IDialogs>::real = systemDialogs;

}  // namespace platform
