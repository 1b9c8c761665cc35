#pragma once
// Small text helpers shared by the settings file, the preferences, the alerts, the read-me and
// the log.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Blanks and control characters: every byte of value 32 or less.
bool isBlankOrControl(char c);

// The text without the blanks and control characters at either end.
std::string_view trimBlanksAndControls(std::string_view text);

// The text's lines: a line ends at CR LF, at a lone CR or at a lone LF, and a break at the very
// end starts no further line.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace platform
