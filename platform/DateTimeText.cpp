#include "platform/DateTimeText.h"

#include "platform/Clock.h"

namespace platform {

namespace {

std::string userLocaleText(LCTYPE type) {
  char text[128] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) <= 0) return {};
  return text;
}

CivilTime civilOf(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

}  // namespace

RegionalTime userRegionalTime() {
  // The single settings first; the long time format, which the region keeps in step with
  // them, has the last word where it shows a part.
  RegionalTime region;
  region.twelveHour = userLocaleText(LOCALE_ITIME) == "0";
  region.hourLeadingZero = userLocaleText(LOCALE_ITLZERO) == "1";
  region.markFirst = userLocaleText(LOCALE_ITIMEMARKPOSN) == "1";
  if (std::string separator = userLocaleText(LOCALE_STIME); !separator.empty())
    region.separator = separator;
  region.am = userLocaleText(LOCALE_S1159);
  region.pm = userLocaleText(LOCALE_S2359);
  return applyTimeFormat(region, userLocaleText(LOCALE_STIMEFORMAT));
}

std::string longTimeText(const SYSTEMTIME& t) {
  return timeText(civilOf(t), userRegionalTime());
}

std::string dateTimeText(const SYSTEMTIME& t) {
  if (t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0) return dateTimeText(civilOf(t), {});
  return dateTimeText(civilOf(t), longTimeText(t));
}

std::string currentDateTimeText() {
  return dateTimeText(Seam<IClock>::get().localTime());
}

}  // namespace platform
