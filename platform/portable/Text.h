#pragma once
// Small text helpers shared by the settings file, the preferences, the alerts, the read-me, the
// log and the mail library.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Blanks and control characters: every byte of value 32 or less.
bool isBlankOrControl(char c);

// The text without the blanks and control characters at either end.
std::string_view trimBlanksAndControls(std::string_view text);

// The text without the blanks and tabs at either end: the spacing around a value someone
// typed, while any other control character stays to be seen.
std::string_view trimBlanksAndTabs(std::string_view text);

// Control characters: the bytes below 32, and 127 (DEL).
bool isControl(char c);

// The text with each control character replaced by `mark`, so that a text from elsewhere
// shows on one line and holds no stray byte.
std::string controlsReplaced(std::string_view text, char mark);

// The text's lines: a line ends at CR LF, at a lone CR or at a lone LF, and a break at the very
// end starts no further line.
std::vector<std::string> splitLines(std::string_view text);

// A UTF-16 text (UTF-32 where wchar_t is 32 bits wide, as on the build host) in UTF-8. A lone
// surrogate, which no character is, becomes U+FFFD.
std::string utf8Of(std::wstring_view text);

// Each byte as the UTF-16 unit of the same value: for the program's own ASCII texts (key names,
// fixed words) where they meet a UTF-16 one. A text in the code page needs the system's
// conversion instead.
std::wstring widenedAscii(std::string_view text);

}  // namespace platform
