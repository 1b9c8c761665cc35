#pragma once
// Texts between UTF-16, as the seams take them, and the code page, as the tests write the
// program's own texts: for the doubles' records.
#include <windows.h>

#include <string>
#include <string_view>

// The code page's text in UTF-16.
inline std::wstring fromCodePage(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  return wide;
}

// The UTF-16 text in the code page as far as it goes, with '?' for a letter it lacks.
inline std::string shownInCodePage(std::wstring_view text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}
