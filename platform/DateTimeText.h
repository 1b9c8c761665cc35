#pragma once
// The date-and-time text of a log line, with the time in the user's regional long time format.
#include <windows.h>

#include <string>

// The time in the system's long time format (GetTimeFormatA, user default locale, no flags):
// the region decides the leading zero, the separator and the AM/PM text.
std::string LongTimeText(const SYSTEMTIME& t);

// "mm/dd/yyyy", then a blank and LongTimeText unless the time is exactly 00:00:00.
std::string DateTimeText(const SYSTEMTIME& t);

// DateTimeText of the clock seam's current local time.
std::string CurrentDateTimeText();
