#pragma once
#include <string>

namespace platform {

// The text the error display shows for an error's message: a full stop is added when the
// message ends in a character that sorts after "." (a letter or a digit, for example).
std::wstring errorDisplayText(const std::wstring& message);

}  // namespace platform
