/*
 * Implements the dialog seam with the system's message box and its common open and save dialogs.
 * SystemDialogs is the object Seam<IDialogs>::real refers to, so calls reach it unless a test
 * installs another. A file-dialog request has its filter and title converted to UTF-16, runs the
 * dialog, and gets the chosen path copied back.
 */
#include "platform/Dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/CodePage.h"
#include "platform/portable/FileFilter.h"

namespace platform {
namespace {

// Room for a chosen path of any length the system's long-path form reaches.
constexpr std::size_t kLongestChosenPath = 32768;

class SystemDialogs final : public IDialogs {
 public:
  int showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                     UINT flags) override {
    return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
  }

  bool runFileDialog(FileDialogRequest& request) override {
    // The filter's zero bytes stay zero units in UTF-16.
    const std::wstring filter = wideFromCodePage(fileDialogFilter(request.filter));
    const std::wstring title = wideFromCodePage(request.title);
    // The buffer holds kLongestChosenPath units, or one more than the initial name when that name
    // is longer, so the initial name is never cut short.
    std::vector<wchar_t> file(std::max(kLongestChosenPath, request.fileName.size() + 1), L'\0');
    // At most size - 1 characters are copied, so the last unit stays zero and ends the name.
    request.fileName.copy(file.data(), file.size() - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = request.owner;
    ofn.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = request.title.empty() ? nullptr : title.c_str();
    ofn.Flags = request.flags | OFN_EXPLORER;
    BOOL ok = request.kind == FileDialogRequest::Kind::Open ? GetOpenFileNameW(&ofn)
                                                            : GetSaveFileNameW(&ofn);
    // On a cancel or a failure the request's fileName keeps its initial value.
    if (!ok) return false;
    request.fileName = file.data();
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
