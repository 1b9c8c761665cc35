#pragma once
// The date-and-time text of a log line, with the time as the user's regional settings write it.
#include <windows.h>

#include <string>

#include "platform/portable/LogLine.h"

namespace platform {

// The user's regional time settings (user default locale): the long time format's hour form,
// separator and AM/PM place, and on a 12-hour clock the AM and PM texts.
RegionalTime userRegionalTime();

// The time as a log line shows it under the user's regional settings: hours as the region asks,
// minutes and seconds always, the region's separator and AM/PM text.
std::string longTimeText(const SYSTEMTIME& t);

// "mm/dd/yyyy", then a blank and longTimeText unless the time is exactly 00:00:00.
std::string dateTimeText(const SYSTEMTIME& t);

// dateTimeText of the clock seam's current local time.
std::string currentDateTimeText();

}  // namespace platform
