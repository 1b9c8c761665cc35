#include "platform/DecimalSeparator.h"

#include <windows.h>

namespace platform {

char systemDecimalSeparator() {
  char text[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text) > 1) return text[0];
  return '.';
}

}  // namespace platform
