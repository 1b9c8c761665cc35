#include "platform/Shell.h"

#include <shellapi.h>

namespace {

class SystemShell final : public IShell {
 public:
  HINSTANCE Execute(HWND owner, const char* verb, const char* file, const char* parameters,
                    const char* folder, int showCommand) override {
    return ShellExecuteA(owner, verb, file, parameters, folder, showCommand);
  }
};

SystemShell systemShell;
IShell* installed = &systemShell;

}  // namespace

IShell& Shell() {
  return *installed;
}

IShell* InstallShell(IShell* seam) {
  IShell* previous = installed;
  installed = seam ? seam : &systemShell;
  return previous;
}
