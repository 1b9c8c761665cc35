// The layout of a log line around the time text the region gives: the date alone at exactly
// midnight, whatever the milliseconds; two-digit month and day, four-digit year.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/portable/LogLine.h"

namespace {

struct LayoutCase {
  const char* name;
  CivilTime time;
  const char* timeText;
  const char* expected;
};

const LayoutCase kCases[] = {
    {"midnight with milliseconds",
     {2026, 12, 17, 0, 0, 0, 999},
     "12:00:00 AM",
     "12/17/2026 * Ombrelis Started !"},
    {"midnight exactly", {2026, 12, 17, 0, 0, 0, 0}, "00:00:00", "12/17/2026 * Ombrelis Started !"},
    {"one second past midnight",
     {2026, 12, 17, 0, 0, 1, 0},
     "00:00:01",
     "12/17/2026 00:00:01 * Ombrelis Started !"},
    {"one minute past midnight",
     {2026, 12, 17, 0, 1, 0, 0},
     "0:01:00",
     "12/17/2026 0:01:00 * Ombrelis Started !"},
    {"single-digit month and day",
     {2027, 1, 5, 9, 5, 3, 0},
     "9:05:03 AM",
     "01/05/2027 9:05:03 AM * Ombrelis Started !"},
    {"year below 1000",
     {987, 6, 7, 23, 59, 59, 0},
     "23:59:59",
     "06/07/0987 23:59:59 * Ombrelis Started !"},
};

class LogLineLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(LogLineLayout, DateTimeThenStarThenMessage) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(LogLine(DateTimeText(c.time, c.timeText), "Ombrelis Started !"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogLineLayout, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(LogLine, MessageKeptByteForByte) {
  EXPECT_EQ(LogLine("01/02/2026", "CHANGED max temperature: 55\xB0"),
            "01/02/2026 * CHANGED max temperature: 55\xB0");
  EXPECT_EQ(LogLine("01/02/2026 1:02:03 PM", ""), "01/02/2026 1:02:03 PM * ");
}

}  // namespace
