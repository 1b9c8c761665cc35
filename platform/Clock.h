#pragma once
// The clock seam: the program reads the local time only through here, so tests can set it.
#include <windows.h>

#include "platform/portable/Seam.h"

namespace platform {

class IClock {
 public:
  virtual ~IClock() = default;
  // The current local date and time (GetLocalTime).
  virtual SYSTEMTIME localTime() = 0;
};

template <>
IClock& Seam<IClock>::real;

}  // namespace platform
