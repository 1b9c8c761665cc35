#include "platform/DateTimeText.h"

#include "platform/Clock.h"

namespace {

std::string UserLocaleText(LCTYPE type) {
  char text[128] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) <= 0) return {};
  return text;
}

CivilTime CivilOf(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

}  // namespace

RegionalTime UserRegionalTime() {
  // The single settings first; the long time format, which the region keeps in step with
  // them, has the last word where it shows a part.
  RegionalTime region;
  region.twelveHour = UserLocaleText(LOCALE_ITIME) == "0";
  region.hourLeadingZero = UserLocaleText(LOCALE_ITLZERO) == "1";
  region.markFirst = UserLocaleText(LOCALE_ITIMEMARKPOSN) == "1";
  if (std::string separator = UserLocaleText(LOCALE_STIME); !separator.empty())
    region.separator = separator;
  region.am = UserLocaleText(LOCALE_S1159);
  region.pm = UserLocaleText(LOCALE_S2359);
  return ApplyTimeFormat(region, UserLocaleText(LOCALE_STIMEFORMAT));
}

std::string LongTimeText(const SYSTEMTIME& t) {
  return TimeText(CivilOf(t), UserRegionalTime());
}

std::string DateTimeText(const SYSTEMTIME& t) {
  if (t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0) return DateTimeText(CivilOf(t), {});
  return DateTimeText(CivilOf(t), LongTimeText(t));
}

std::string CurrentDateTimeText() {
  return DateTimeText(Clock().LocalTime());
}
