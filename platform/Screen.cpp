#include "platform/Screen.h"

#include <windows.h>

#include "platform/portable/Seam.h"

namespace {

class SystemScreen final : public IScreen {
 public:
  int PixelsPerInch() override {
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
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
