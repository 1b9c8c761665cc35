#include "platform/Screen.h"

#include <windows.h>

#include "platform/Handles.h"
#include "platform/portable/Seam.h"

namespace {

class SystemScreen final : public IScreen {
 public:
  int PixelsPerInch() override {
    // No device context for the screen, or no answer from it: the usual 96.
    const platform::WindowDc screen(nullptr);
    const int ppi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return ppi > 0 ? ppi : 96;
  }
};

SystemScreen systemScreen;
Seam<IScreen> installed(systemScreen);

}  // namespace

IScreen& Screen() {
  return installed.get();
}

IScreen* InstallScreen(IScreen* seam) {
  return installed.install(seam);
}
