// The layout of a log line around the time text the region gives: the date alone at exactly
// midnight, whatever the milliseconds; two-digit month and day, four-digit year.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/portable/LogLine.h"

using platform::applyTimeFormat;
using platform::CivilTime;
using platform::dateTimeText;
using platform::logLine;
using platform::RegionalTime;
using platform::TimeFormatParts;
using platform::timeText;

namespace {

// The CivilTime fields are year, month, day, hour, minute, second, millisecond, as the cases'
// names show. timeText stands for the time text the region would give, passed in as it is.
struct LayoutCase {
  const char* name;
  CivilTime time;
  const char* timeText;
  const char* expected;
};

// The date stands alone only when hour, minute and second are all zero: at 0:00:00.999 the
// "12:00:00 AM" text is dropped, but "00:00:01" one second later is kept. Year 987 is padded to
// "0987".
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
  // dateTimeText joins the date and the time text, and logLine puts " * " and the message after
  // it.
  EXPECT_EQ(logLine(dateTimeText(c.time, c.timeText), "Ombrelis Started !"), c.expected);
}

// Turns every character that is not a letter or digit into '_', so "midnight with milliseconds"
// becomes "midnight_with_milliseconds". The cast to unsigned char keeps isalnum from getting a
// negative value.
INSTANTIATE_TEST_SUITE_P(Cases, LogLineLayout, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The time under a regional time format: the format decides the hour form, the separator and
// the AM/PM place, never which fields appear, so minutes and seconds are always there.
struct TimeCase {
  const char* format;
  CivilTime time;
  const char* expected;
};

// Seconds appear even when the format shows none: "HH:mm" at 15:07:09 gives "15:07:09". Inside
// quotes, "''" is one quote: "HH''''mm" opens a quote, gives one quote and closes it, so the
// separator is "'" and the result is "07'08'09". "HHmmss" shows no separator, so the default
// region's ":" is used.
TEST(TimeText, FollowsTheRegionsHoursSeparatorAndMarkButAlwaysShowsSeconds) {
  const TimeCase cases[] = {
      {"HH:mm", {2026, 1, 1, 15, 7, 9, 0}, "15:07:09"},
      {"HH:mm", {2026, 1, 1, 9, 0, 5, 0}, "09:00:05"},
      {"H:mm", {2026, 1, 1, 9, 0, 5, 0}, "9:00:05"},
      {"HH:mm:ss", {2026, 1, 1, 0, 0, 1, 0}, "00:00:01"},
      {"h:mm:ss tt", {2026, 1, 1, 15, 7, 9, 0}, "3:07:09 PM"},
      {"h:mm:ss tt", {2026, 1, 1, 0, 0, 1, 0}, "12:00:01 AM"},
      {"h:mm:ss tt", {2026, 1, 1, 12, 30, 0, 0}, "12:30:00 PM"},
      {"h:mm:ss tt", {2026, 1, 1, 11, 59, 59, 0}, "11:59:59 AM"},
      {"hh:mm tt", {2026, 1, 1, 9, 5, 3, 0}, "09:05:03 AM"},
      {"tt hh:mm:ss", {2026, 1, 1, 15, 7, 9, 0}, "PM 03:07:09"},
      {"tt h:mm", {2026, 1, 1, 1, 2, 3, 0}, "AM 1:02:03"},
      {"HH.mm.ss", {2026, 1, 1, 23, 59, 59, 0}, "23.59.59"},
      {"H.mm", {2026, 1, 1, 7, 8, 9, 0}, "7.08.09"},
      {"HH' h 'mm", {2026, 1, 1, 7, 8, 9, 0}, "07 h 08 h 09"},
      // Inside quotes two quotes in a row stand for one.
      {"HH' o''clock 'mm", {2026, 1, 1, 7, 8, 9, 0}, "07 o'clock 08 o'clock 09"},
      {"HH''''mm", {2026, 1, 1, 7, 8, 9, 0}, "07'08'09"},
      {"H'''h'''mm", {2026, 1, 1, 7, 8, 9, 0}, "7'h'08'h'09"},
      {"HH'h''''m'mm", {2026, 1, 1, 7, 8, 9, 0}, "07h''m08h''m09"},
      {"HHmmss", {2026, 1, 1, 7, 8, 9, 0}, "07:08:09"},  // no separator shown: the region's
      {"mm:ss", {2026, 1, 1, 7, 8, 9, 0}, "7:08:09"},    // no hours shown: the region's form
  };
  for (const TimeCase& c : cases) {
    // Names the format in any failure of this pass.
    SCOPED_TRACE(c.format);
    EXPECT_EQ(timeText(c.time, applyTimeFormat(RegionalTime{}, c.format)), c.expected);
  }
}

// An empty format shows nothing, so every part comes from the region: mark first, twelve hours
// with a zero and "-", giving "nachm. 03-07-09". "h:mm:ss" shows the hour form and separator but
// not the mark's place, so the mark still comes first. With pm empty, "tt" adds neither text nor
// space.
TEST(TimeText, WhatTheFormatDoesNotShowComesFromTheRegionsSingleSettings) {
  RegionalTime region;
  region.twelveHour = true;
  region.hourLeadingZero = true;
  region.markFirst = true;
  region.separator = "-";
  region.am = "vorm.";
  region.pm = "nachm.";
  const CivilTime afternoon{2026, 1, 1, 15, 7, 9, 0};
  EXPECT_EQ(timeText(afternoon, applyTimeFormat(region, "")), "nachm. 03-07-09");
  EXPECT_EQ(timeText(afternoon, applyTimeFormat(region, "H.mm")), "15.07.09");
  EXPECT_EQ(timeText(afternoon, applyTimeFormat(region, "h:mm:ss tt")), "3:07:09 nachm.");
  EXPECT_EQ(timeText(afternoon, applyTimeFormat(region, "h:mm:ss")), "nachm. 3:07:09");
  region.pm = "";
  EXPECT_EQ(timeText(afternoon, applyTimeFormat(region, "h:mm:ss tt")), "3:07:09");
}

TEST(TimeText, FormatSaysWhichPartsItShowed) {
  struct PartsCase {
    const char* format;
    bool hourForm, markPlace, separator;
  };
  const PartsCase cases[] = {
      {"h:mm:ss tt", true, true, true},  {"tt hh.mm", true, true, true},
      {"HH:mm:ss", true, false, true},   {"HHmmss", true, false, false},
      {"mm:ss tt", false, false, false}, {"", false, false, false},
  };
  // shown starts all true, so each false proves applyTimeFormat cleared it. "mm:ss tt" reports no
  // part, the same as the empty format.
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.format);
    TimeFormatParts shown{true, true, true};
    applyTimeFormat(RegionalTime{}, c.format, &shown);
    EXPECT_EQ(shown.hourForm, c.hourForm);
    EXPECT_EQ(shown.markPlace, c.markPlace);
    EXPECT_EQ(shown.separator, c.separator);
  }
}

TEST(LogLine, MessageKeptByteForByte) {
  // The byte \xB0 passes through unchanged, and an empty message still leaves the trailing "* ".
  EXPECT_EQ(logLine("01/02/2026", "CHANGED max temperature: 55\xB0"),
            "01/02/2026 * CHANGED max temperature: 55\xB0");
  EXPECT_EQ(logLine("01/02/2026 1:02:03 PM", ""), "01/02/2026 1:02:03 PM * ");
}

}  // namespace
