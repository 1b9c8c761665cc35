// A log line's date and time as the user's regional settings make them: the time takes from
// the region's long time format the leading zero, the separator, the AM/PM text and its place,
// and always shows minutes and seconds; the date is always "mm/dd/yyyy", and exactly 00:00:00
// gives the date alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/DateTimeText.h"
#include "platform/portable/LogLine.h"
#include "win32/FixedClock.h"

using platform::currentDateTimeText;
using platform::logLine;
using platform::longTimeText;

namespace {

// The zero-filled buffer makes a failed call give an empty string.
std::string UserLocaleInfo(LCTYPE type) {
  char text[128] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
  return text;
}

// Sets the user's long time format and AM/PM texts in the prefix's registry for its lifetime.
class RegionalTimeFormat {
 public:
  // Saves the three current settings before any change. set_ is true only if all three sets
  // succeed, and && stops at the first one that fails.
  RegionalTimeFormat(const char* format, const char* am, const char* pm)
      : format_(UserLocaleInfo(LOCALE_STIMEFORMAT)),
        am_(UserLocaleInfo(LOCALE_S1159)),
        pm_(UserLocaleInfo(LOCALE_S2359)) {
    set_ = SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format) &&
           SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S1159, am) &&
           SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S2359, pm);
  }
  // Restores all three saved values whether or not the constructor's sets succeeded.
  ~RegionalTimeFormat() {
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format_.c_str());
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S1159, am_.c_str());
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S2359, pm_.c_str());
  }
  // Copying is deleted so the settings are restored once, by one object.
  RegionalTimeFormat(const RegionalTimeFormat&) = delete;
  RegionalTimeFormat& operator=(const RegionalTimeFormat&) = delete;
  bool set() const { return set_; }

 private:
  std::string format_, am_, pm_;
  bool set_ = false;
};

struct Region {
  const char* format;
  const char* am;
  const char* pm;
};
// Each region sets its AM and PM texts too, so the expected lines do not depend on the user's own
// texts.
const Region kTwelveHour{"h:mm:ss tt", "AM", "PM"};
const Region kTwentyFourHour{"HH:mm:ss", "AM", "PM"};
const Region kTwelveHourFirst{"tt hh.mm.ss", "vorm.", "nachm."};
const Region kTwentyFourHourNoZero{"H:mm:ss", "AM", "PM"};
// Formats whose literal use would drop the seconds.
const Region kTwentyFourHourNoSeconds{"HH:mm", "AM", "PM"};
const Region kTwelveHourFirstNoSeconds{"tt hh:mm", "AM", "PM"};
const Region kDotsNoSeconds{"H.mm", "AM", "PM"};
const Region kTwelveHourZeroNoSeconds{"hh:mm tt", "a.m.", "p.m."};

struct LineCase {
  const char* name;
  Region region;
  SYSTEMTIME now;
  const char* expected;
};

// Milliseconds never show and do not stop the date-only form, as in the 1 ms midnight case. A
// format without seconds still gets them with its own separator: "hh:mm tt" at 13:02:03 gives
// "01:02:03 p.m.".
const LineCase kCases[] = {
    {"midnight with milliseconds, 12 hour", kTwelveHour, MakeSystemTime(2026, 12, 17, 0, 0, 0, 999),
     "12/17/2026 * Ombrelis Started !"},
    {"midnight with milliseconds, 24 hour", kTwentyFourHour,
     MakeSystemTime(2026, 12, 17, 0, 0, 0, 1), "12/17/2026 * Ombrelis Started !"},
    {"one second past midnight, 12 hour", kTwelveHour, MakeSystemTime(2026, 12, 17, 0, 0, 1, 0),
     "12/17/2026 12:00:01 AM * Ombrelis Started !"},
    {"one second past midnight, 24 hour", kTwentyFourHour, MakeSystemTime(2026, 12, 17, 0, 0, 1, 0),
     "12/17/2026 00:00:01 * Ombrelis Started !"},
    {"afternoon, 12 hour", kTwelveHour, MakeSystemTime(2026, 12, 17, 15, 7, 9, 500),
     "12/17/2026 3:07:09 PM * Ombrelis Started !"},
    {"afternoon, 24 hour", kTwentyFourHour, MakeSystemTime(2026, 12, 17, 15, 7, 9, 500),
     "12/17/2026 15:07:09 * Ombrelis Started !"},
    {"afternoon, 12 hour with the AM PM text first", kTwelveHourFirst,
     MakeSystemTime(2026, 12, 17, 15, 7, 9, 500),
     "12/17/2026 nachm. 03.07.09 * Ombrelis Started !"},
    {"single-digit month and day, 12 hour", kTwelveHour, MakeSystemTime(2027, 1, 5, 9, 5, 3, 0),
     "01/05/2027 9:05:03 AM * Ombrelis Started !"},
    {"single-digit month and day, 24 hour without leading zero", kTwentyFourHourNoZero,
     MakeSystemTime(2027, 1, 5, 9, 5, 3, 0), "01/05/2027 9:05:03 * Ombrelis Started !"},
    {"long time format without seconds, 24 hour", kTwentyFourHourNoSeconds,
     MakeSystemTime(2026, 12, 17, 15, 7, 9, 500), "12/17/2026 15:07:09 * Ombrelis Started !"},
    {"long time format without seconds, 24 hour, morning", kTwentyFourHourNoSeconds,
     MakeSystemTime(2027, 1, 5, 9, 5, 0, 0), "01/05/2027 09:05:00 * Ombrelis Started !"},
    {"AM PM text first without seconds", kTwelveHourFirstNoSeconds,
     MakeSystemTime(2027, 1, 5, 9, 5, 3, 0), "01/05/2027 AM 09:05:03 * Ombrelis Started !"},
    {"dot separator without seconds", kDotsNoSeconds, MakeSystemTime(2027, 1, 5, 9, 5, 3, 0),
     "01/05/2027 9.05.03 * Ombrelis Started !"},
    {"12 hour with leading zero without seconds", kTwelveHourZeroNoSeconds,
     MakeSystemTime(2026, 12, 17, 0, 0, 1, 0), "12/17/2026 12:00:01 a.m. * Ombrelis Started !"},
    {"12 hour with leading zero, afternoon", kTwelveHourZeroNoSeconds,
     MakeSystemTime(2026, 12, 17, 13, 2, 3, 0), "12/17/2026 01:02:03 p.m. * Ombrelis Started !"},
};

class LogLineUnderRegion : public testing::TestWithParam<LineCase> {};

TEST_P(LogLineUnderRegion, ClockTimeInTheRegionsFormat) {
  const LineCase& c = GetParam();
  // The region is set before the clock, so the clock is destroyed first and the settings are
  // restored last.
  RegionalTimeFormat region(c.region.format, c.region.am, c.region.pm);
  ASSERT_TRUE(region.set());
  // Holds c.now for the call, as every expected line assumes.
  FixedClock clock(c.now);
  EXPECT_EQ(logLine(currentDateTimeText(), "Ombrelis Started !"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogLineUnderRegion, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LineCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(RegionalTimeFormat, RestoresTheUsersSettings) {
  const std::string before = UserLocaleInfo(LOCALE_STIMEFORMAT);
  {
    RegionalTimeFormat region("HH-mm-ss", "A", "P");
    ASSERT_TRUE(region.set());
    // longTimeText follows the set format as written, "13-02-03". The test then checks the format
    // is back as it was once the object is gone.
    EXPECT_EQ(longTimeText(MakeSystemTime(2026, 1, 1, 13, 2, 3)), "13-02-03");
  }
  EXPECT_EQ(UserLocaleInfo(LOCALE_STIMEFORMAT), before);
}

}  // namespace
