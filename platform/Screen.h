#pragma once
// The screen seam: the screen's resolution in pixels per inch, so tests can give another one.
#include "platform/portable/Seam.h"

namespace platform {

class IScreen {
 public:
  virtual ~IScreen() = default;
  // Logical pixels per inch of the screen (vertical; Windows keeps both directions equal).
  virtual int pixelsPerInch() = 0;
};

template <>
IScreen& Seam<IScreen>::real;

}  // namespace platform
