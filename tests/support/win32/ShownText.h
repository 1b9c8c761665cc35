#pragma once
// A UTF-16 text, as the seams take it, in the code page, as the tests write the program's own
// texts: for the doubles' records. (The way in is platform::wideFromCodePage.)
#include <windows.h>

#include <string>
#include <string_view>

// The UTF-16 text in the code page as far as it goes, with '?' for a letter it lacks.
inline std::string shownInCodePage(std::wstring_view text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}
