#include "platform/CodePage.h"

#include <windows.h>

namespace platform {

std::wstring wideFromCodePage(std::string_view text) {
  if (text.empty()) return std::wstring();
  // Never more UTF-16 units than bytes.
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  return wide;
}

std::optional<std::string> codePageFromWide(std::wstring_view text) {
  if (text.empty()) return std::string();
  const bool utf8 = GetACP() == CP_UTF8;
  // UTF-8 takes neither flag nor the used-default report; every other code page takes both.
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  const int units = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_ACP, flags, text.data(), units, nullptr, 0, nullptr,
                                       utf8 ? nullptr : &usedDefault);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, flags, text.data(), units, narrow.data(), size, nullptr,
                      utf8 ? nullptr : &usedDefault);
  // What comes back must be the same text: a character merely like another is not it.
  if (usedDefault || wideFromCodePage(narrow) != text) return std::nullopt;
  return narrow;
}

}  // namespace platform
