#pragma once
// Makes a real edit window refuse every text longer than a limit, as the system's edit does
// when it cannot get the memory for a text: the edit keeps the text it had. A text of hundreds
// of megabytes would show the same, but takes minutes under Wine.
#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <cwchar>

class RefusingEdit {
 public:
  RefusingEdit(HWND edit, std::size_t longest) : edit_(edit), longest_(longest) {
    installed_ = SetWindowSubclass(edit_, &Proc, kId, reinterpret_cast<DWORD_PTR>(this));
  }
  ~RefusingEdit() { RemoveWindowSubclass(edit_, &Proc, kId); }
  RefusingEdit(const RefusingEdit&) = delete;
  RefusingEdit& operator=(const RefusingEdit&) = delete;

  bool installed() const { return installed_; }
  int refused() const { return refused_; }

 private:
  static constexpr UINT_PTR kId = 0x0ED17;

  // The subclass chain hands messages on in their wide form.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    auto* self = reinterpret_cast<RefusingEdit*>(data);
    if (message == WM_SETTEXT && lParam &&
        std::wcslen(reinterpret_cast<const wchar_t*>(lParam)) > self->longest_) {
      ++self->refused_;
      return FALSE;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }

  HWND edit_;
  std::size_t longest_;
  bool installed_ = false;
  int refused_ = 0;
};
