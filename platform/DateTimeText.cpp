#include "platform/DateTimeText.h"

#include "platform/Clock.h"
#include "platform/portable/LogLine.h"

std::string LongTimeText(const SYSTEMTIME& t) {
  // The region's format never shows milliseconds; clear them so no format could.
  SYSTEMTIME time = t;
  time.wMilliseconds = 0;
  int size = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, nullptr, 0);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  size = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, text.data(), size);
  text.resize(size > 0 ? static_cast<size_t>(size - 1) : 0);
  return text;
}

std::string DateTimeText(const SYSTEMTIME& t) {
  CivilTime civil{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
  if (t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0) return DateTimeText(civil, {});
  return DateTimeText(civil, LongTimeText(t));
}

std::string CurrentDateTimeText() {
  return DateTimeText(Clock().LocalTime());
}
