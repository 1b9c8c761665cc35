#pragma once
// Texts between the system code page, in which the program holds its own texts (the settings,
// the log, the controls), and UTF-16, in which the system names its files and folders.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The code page's text in UTF-16; every byte has its character there.
std::wstring wideFromCodePage(std::string_view text);

// The UTF-16 text in the code page, or nothing when one of its characters has no place there:
// never a '?' or a look-alike in its stead, which would name another file.
std::optional<std::string> codePageFromWide(std::wstring_view text);

}  // namespace platform
