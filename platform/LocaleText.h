#pragma once
// One setting of the user's regional settings (user default locale) as text.
#include <windows.h>

#include <string>

namespace platform {

// The setting's text; empty when it cannot be read.
inline std::string userLocaleText(LCTYPE type) {
  char text[128] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) <= 0) return {};
  return text;
}

}  // namespace platform
