/*
 * Appends a full stop when a message's last character sorts above "."; an empty message stays
 * empty.
 */
#include "platform/portable/ErrorText.h"

namespace platform {

std::wstring errorDisplayText(const std::wstring& message) {
  if (!message.empty() && message.back() > L'.') return message + L".";
  return message;
}

}  // namespace platform
