#include "platform/DateTimeText.h"

#include "platform/Clock.h"
#include "platform/LocaleText.h"

namespace platform {

namespace {

CivilTime civilOf(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

}  // namespace

RegionalTime userRegionalTime() {
  // The long time format first: it decides most parts. The single settings, read afresh at
  // every call, fill in only what it does not show; the AM/PM texts only a 12-hour clock needs.
  TimeFormatParts shown;
  RegionalTime region = applyTimeFormat({}, userLocaleText(LOCALE_STIMEFORMAT), &shown);
  if (!shown.hourForm) {
    region.twelveHour = userLocaleText(LOCALE_ITIME) == "0";
    region.hourLeadingZero = userLocaleText(LOCALE_ITLZERO) == "1";
  }
  if (!shown.markPlace) region.markFirst = userLocaleText(LOCALE_ITIMEMARKPOSN) == "1";
  if (!shown.separator) {
    if (std::string separator = userLocaleText(LOCALE_STIME); !separator.empty())
      region.separator = separator;
  }
  if (region.twelveHour) {
    region.am = userLocaleText(LOCALE_S1159);
    region.pm = userLocaleText(LOCALE_S2359);
  }
  return region;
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
