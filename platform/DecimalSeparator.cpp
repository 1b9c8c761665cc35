#include "platform/DecimalSeparator.h"

#include "platform/LocaleText.h"

namespace platform {

// Takes the first character of the user locale's decimal separator, or '.' when it is empty.
char systemDecimalSeparator() {
  const std::string text = userLocaleText(LOCALE_SDECIMAL);
  return text.empty() ? '.' : text[0];
}

}  // namespace platform
