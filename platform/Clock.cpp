#include "platform/Clock.h"

namespace {

class SystemClock final : public IClock {
 public:
  SYSTEMTIME LocalTime() override {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now;
  }
};

SystemClock systemClock;
IClock* installed = &systemClock;

}  // namespace

IClock& Clock() {
  return *installed;
}

IClock* InstallClock(IClock* seam) {
  IClock* previous = installed;
  installed = seam ? seam : &systemClock;
  return previous;
}
