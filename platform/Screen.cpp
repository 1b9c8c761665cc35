#include "platform/Screen.h"

#include <windows.h>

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
IScreen* installed = &systemScreen;

}  // namespace

IScreen& Screen() {
  return *installed;
}

IScreen* InstallScreen(IScreen* seam) {
  IScreen* previous = installed;
  installed = seam ? seam : &systemScreen;
  return previous;
}
