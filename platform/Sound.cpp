#include "platform/Sound.h"

#include <windows.h>

#include "platform/portable/Seam.h"

// winmm exports it, but MinGW's <mmsystem.h> does not declare it.
extern "C" BOOL WINAPI mciExecute(LPCSTR command);

namespace {

class RealSound final : public ISound {
 public:
  bool mciExecute(const char* command) override { return ::mciExecute(command) != FALSE; }
};

RealSound gRealSound;
Seam<ISound> gSound(gRealSound);

}  // namespace

ISound& Sound() {
  return gSound.get();
}

ISound* InstallSound(ISound* seam) {
  return gSound.install(seam);
}
