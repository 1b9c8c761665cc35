// The sound seam: multimedia command strings. The caller builds the command; it is UTF-16, so
// that a sound file in a folder of any name can be played.
#pragma once

#include <string>

#include "platform/portable/Seam.h"

namespace platform {

class ISound {
 public:
  virtual ~ISound() = default;
  // Runs one MCI command string; true when it succeeded. The real one shows the device's
  // reason in the error display when the command fails, as the system's own command runner
  // does.
  virtual bool mciExecute(const std::wstring& command) = 0;
};

template <>
ISound& Seam<ISound>::real;

}  // namespace platform
