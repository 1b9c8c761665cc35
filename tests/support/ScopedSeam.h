#pragma once
// A seam's double installed for a scope: the instance given stands behind the seam while this
// object lives, and the instance it replaced comes back after. A double holds one as its last
// member, so that it is installed once whole and taken out before any of it goes.
#include "platform/portable/Seam.h"

template <class Interface>
class ScopedSeam {
 public:
  explicit ScopedSeam(Interface& instance)
      : previous_(platform::Seam<Interface>::install(&instance)) {}
  ~ScopedSeam() { platform::Seam<Interface>::install(previous_); }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;

 private:
  Interface* previous_;
};
