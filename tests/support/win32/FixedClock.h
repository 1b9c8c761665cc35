#pragma once
// A clock double: installed for its lifetime, it answers the time it was set to.
#include "ScopedSeam.h"
#include "platform/Clock.h"

class FixedClock final : public platform::IClock {
 public:
  FixedClock() = default;
  explicit FixedClock(const SYSTEMTIME& now) : now(now) {}

  SYSTEMTIME localTime() override { return now; }

  SYSTEMTIME now{};

 private:
  ScopedSeam<platform::IClock> installed_{*this};
};

// A SYSTEMTIME from its fields (day of week left 0: nothing formats it).
SYSTEMTIME MakeSystemTime(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0, int millisecond = 0);
