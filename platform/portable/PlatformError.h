#pragma once

#include <stdexcept>
#include <string>

#include "platform/portable/Text.h"

namespace platform {

// A failure raised by one of our platform components. It ends the running event handler; the
// application's error display shows its message.
//
// A message is either a text in the system code page, as every text of the program is, or a
// UTF-16 text: a message that names a file or folder is made in UTF-16, since the name may hold
// letters that the code page has none for. what() gives the UTF-16 one in UTF-8, for readers
// that take any std::exception; the error display shows the message itself.
class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
  explicit PlatformError(const std::wstring& message)
      : std::runtime_error(utf8Of(message)), wide_(message) {}

  bool isWide() const { return !wide_.empty(); }
  // The UTF-16 message; empty for a message in the code page.
  const std::wstring& wideMessage() const { return wide_; }

 private:
  std::wstring wide_;
};

}  // namespace platform
