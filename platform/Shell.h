#pragma once
// The shell seam: web pages, mail links and helper programs are opened only through here, so
// tests see every request and nothing is ever really started. Its texts are UTF-16: a helper
// program's path may hold letters that the code page has none for.
#include <windows.h>

#include "platform/portable/Seam.h"

namespace platform {

class IShell {
 public:
  virtual ~IShell() = default;
  // ShellExecuteW: asks the shell to perform `verb` on `file`. A null parameters or folder
  // means none. Returns the shell's result (greater than 32 when the request was taken).
  virtual HINSTANCE execute(HWND owner, const wchar_t* verb, const wchar_t* file,
                            const wchar_t* parameters, const wchar_t* folder, int showCommand) = 0;
};

template <>
IShell& Seam<IShell>::real;

}  // namespace platform
