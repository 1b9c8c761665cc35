#pragma once
// The layout of a log line: "mm/dd/yyyy", the time unless the clock stands exactly at 00:00:00,
// " * ", the message. The time follows the region's settings for the hours, the separator and
// the AM/PM text, and always shows minutes and seconds.
#include <string>
#include <string_view>

namespace platform {

struct CivilTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// What a log line takes from the region's time settings.
struct RegionalTime {
  bool twelveHour = false;       // hours 1 to 12, followed or led by the AM/PM text
  bool hourLeadingZero = false;  // "09" rather than "9"
  bool markFirst = false;        // the AM/PM text before the time
  std::string separator = ":";
  std::string am = "AM";
  std::string pm = "PM";
};

// Which parts of a RegionalTime a regional time format decided.
struct TimeFormatParts {
  bool hourForm = false;   // twelveHour and hourLeadingZero
  bool markPlace = false;  // markFirst: the format shows both the hours and the AM/PM text
  bool separator = false;  // separator
};

// Takes the hour form, the separator between hours and minutes and the place of the AM/PM text
// from a regional time format ("h:mm:ss tt", "HH.mm", "tt hh:mm:ss"); whatever the format does
// not show keeps its value in `region`. The format's other parts (seconds left out, further
// fields) play no part. When `shown` is given it says which parts the format decided.
RegionalTime applyTimeFormat(RegionalTime region, std::string_view format,
                             TimeFormatParts* shown = nullptr);

// Hours, minutes and seconds (minutes and seconds two digits each) joined by the separator;
// on a 12-hour clock the AM or PM text after the time with a blank before it, or before the time
// with a blank after it. Milliseconds never appear.
std::string timeText(const CivilTime& t, const RegionalTime& region);

// "mm/dd/yyyy": two-digit month and day, four-digit year.
std::string shortDateText(const CivilTime& t);

// The date, then a blank and `longTimeText`, except at exactly 00:00:00 where the date stands
// alone. Milliseconds play no part.
std::string dateTimeText(const CivilTime& t, std::string_view longTimeText);

// dateTimeText + " * " + message.
std::string logLine(std::string_view dateTimeText, std::string_view message);

}  // namespace platform
