#include "platform/Sound.h"

#include <windows.h>

// winmm exports it, but MinGW's <mmsystem.h> does not declare it.
extern "C" BOOL WINAPI mciExecute(LPCSTR command);

namespace {

class RealSound final : public ISound {
 public:
  bool mciExecute(const char* command) override { return ::mciExecute(command) != FALSE; }
};

RealSound gRealSound;
ISound* gSound = &gRealSound;

}  // namespace

ISound& Sound() {
  return *gSound;
}

ISound* InstallSound(ISound* seam) {
  ISound* previous = gSound;
  gSound = seam ? seam : &gRealSound;
  return previous;
}
