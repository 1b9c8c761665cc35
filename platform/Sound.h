// The sound seam: multimedia command strings (mciExecute). The caller builds the command.
#pragma once

#include "platform/portable/Seam.h"

namespace platform {

class ISound {
 public:
  virtual ~ISound() = default;
  // Runs one MCI command string; true when it succeeded.
  virtual bool mciExecute(const char* command) = 0;
};

template <>
ISound& Seam<ISound>::real;

}  // namespace platform
