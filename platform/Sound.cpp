#include "platform/Sound.h"

#include <windows.h>

// winmm exports it, but MinGW's <mmsystem.h> does not declare it.
extern "C" BOOL WINAPI mciExecute(LPCSTR command);

namespace platform {
namespace {

class RealSound final : public ISound {
 public:
  bool mciExecute(const char* command) override { return ::mciExecute(command) != FALSE; }
};

RealSound realSound;

}  // namespace

template <>
ISound& Seam<ISound>::real = realSound;

}  // namespace platform
