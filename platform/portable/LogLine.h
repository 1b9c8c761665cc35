#pragma once
// The layout of a log line, apart from the system's time format: "mm/dd/yyyy", the time text
// unless the clock stands exactly at 00:00:00, " * ", the message.
#include <string>
#include <string_view>

struct CivilTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// "mm/dd/yyyy": two-digit month and day, four-digit year.
std::string ShortDateText(const CivilTime& t);

// The date, then a blank and `longTimeText` (the time in the system's long time format),
// except at exactly 00:00:00 where the date stands alone. Milliseconds play no part.
std::string DateTimeText(const CivilTime& t, std::string_view longTimeText);

// dateTimeText + " * " + message.
std::string LogLine(std::string_view dateTimeText, std::string_view message);
