#include "platform/Clock.h"
#include "platform/portable/Seam.h"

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
Seam<IClock> installed(systemClock);

}  // namespace

IClock& Clock() {
  return installed.get();
}

IClock* InstallClock(IClock* seam) {
  return installed.install(seam);
}
