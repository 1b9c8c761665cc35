/*
 * Supplies the shell seam's real side, which hands each request straight to ShellExecuteW and
 * returns its result unchanged for the caller to judge.
 */
#include "platform/Shell.h"

#include <shellapi.h>

namespace platform {
namespace {

class SystemShell final : public IShell {
 public:
  HINSTANCE execute(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                    const wchar_t* folder, int showCommand) override {
    return ShellExecuteW(owner, verb, file, parameters, folder, showCommand);
  }
};

SystemShell systemShell;

}  // namespace

template <>
IShell& Seam<IShell>::real = systemShell;

}  // namespace platform
