#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A failure raised by one of our platform components. It ends the running event handler; the
// application's error display shows what() as the message text.
class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
