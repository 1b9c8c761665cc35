#pragma once
// The clock seam: the program reads the local time only through here, so tests can set it.
#include <windows.h>

class IClock {
 public:
  virtual ~IClock() = default;
  // The current local date and time (GetLocalTime).
  virtual SYSTEMTIME LocalTime() = 0;
};

IClock& Clock();                     // the installed instance (the real clock by default)
IClock* InstallClock(IClock* seam);  // returns the previous one; nullptr restores the real
