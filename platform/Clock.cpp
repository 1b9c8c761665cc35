/*
 * Supplies the clock seam's real implementation: a file-local clock that reads the local time
 * through GetLocalTime.
 */
#include "platform/Clock.h"

namespace platform {
namespace {

class SystemClock final : public IClock {
 public:
  SYSTEMTIME localTime() override {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now;
  }
};

SystemClock systemClock;

}  // namespace

template <>
IClock& Seam<IClock>::real = systemClock;

}  // namespace platform
