#include "platform/Screen.h"

#include <windows.h>

#include "platform/Handles.h"

namespace platform {
namespace {

class SystemScreen final : public IScreen {
 public:
  int pixelsPerInch() override {
    // No device context for the screen, or no answer from it: the usual 96.
    const WindowDc screen(nullptr);
    const int ppi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return ppi > 0 ? ppi : 96;
  }
};

SystemScreen systemScreen;

}  // namespace

template <>
IScreen& Seam<IScreen>::real = systemScreen;

}  // namespace platform
