#include "platform/portable/ErrorText.h"

namespace platform {

std::string errorDisplayText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace platform
