#include "platform/Shell.h"

#include <shellapi.h>

namespace platform {
namespace {

class SystemShell final : public IShell {
 public:
  HINSTANCE execute(HWND owner, const char* verb, const char* file, const char* parameters,
                    const char* folder, int showCommand) override {
    return ShellExecuteA(owner, verb, file, parameters, folder, showCommand);
  }
};

SystemShell systemShell;

}  // namespace

template <>
IShell& Seam<IShell>::real = systemShell;

}  // namespace platform
