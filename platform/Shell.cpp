#include "platform/Shell.h"

#include <shellapi.h>

#include "platform/portable/Seam.h"

namespace {

class SystemShell final : public IShell {
 public:
  HINSTANCE Execute(HWND owner, const char* verb, const char* file, const char* parameters,
                    const char* folder, int showCommand) override {
    return ShellExecuteA(owner, verb, file, parameters, folder, showCommand);
  }
};

SystemShell systemShell;
Seam<IShell> installed(systemShell);

}  // namespace

IShell& Shell() {
  return installed.get();
}

IShell* InstallShell(IShell* seam) {
  return installed.install(seam);
}
