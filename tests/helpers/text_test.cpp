// Trimming blanks and control characters, splitting a text into lines, and a row caption's
// drive number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/portable/Conversions.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/Text.h"

using platform::driveNumberFromCaption;
using platform::isBlankOrControl;
using platform::PlatformError;
using platform::splitLines;
using platform::trimBlanksAndControls;

namespace {

using Lines = std::vector<std::string>;

TEST(TrimBlanksAndControls, RemovesEveryByteUpTo32AtBothEndsOnly) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"\t \r\n", ""},
      {" 55 ", "55"},
      {std::string("\x01\x1f 7\x7f ", 6), "7\x7f"},  // 127 is no control character here
      {"a b", "a b"},
      {std::string("\0x\0", 3), "x"},
      {"\xA0x\xA0", "\xA0x\xA0"},  // bytes above 127 are text
      {" ops@example.org\r\n", "ops@example.org"},
  };
  for (const Case& c : cases) EXPECT_EQ(trimBlanksAndControls(c.text), c.trimmed) << c.text;
}

TEST(IsBlankOrControl, HoldsUpTo32) {
  EXPECT_TRUE(isBlankOrControl(' '));
  EXPECT_TRUE(isBlankOrControl('\0'));
  EXPECT_TRUE(isBlankOrControl('\x1f'));
  EXPECT_FALSE(isBlankOrControl('!'));
  EXPECT_FALSE(isBlankOrControl('\x80'));
}

TEST(SplitLines, BreaksAtCrLfLoneCrAndLoneLf) {
  struct Case {
    std::string text;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\n", {"one"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\rtwo\nthree\r\nfour", {"one", "two", "three", "four"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR is two breaks
      {"a\r\r\nb", {"a", "", "b"}},
      {"\nx", {"", "x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

TEST(DriveNumberFromCaption, ReadsTheCaptionAsAWholeNumber) {
  EXPECT_EQ(driveNumberFromCaption("0"), 0);
  EXPECT_EQ(driveNumberFromCaption("3"), 3);
  EXPECT_EQ(driveNumberFromCaption(" 2"), 2);
  EXPECT_EQ(driveNumberFromCaption("$1"), 1);
  EXPECT_EQ(driveNumberFromCaption("257"), 1);  // the low 8 bits
}

TEST(DriveNumberFromCaption, ACaptionThatIsNoNumberRaises) {
  for (const char* caption : {"", "x", "2 ", "1.0"}) {
    try {
      driveNumberFromCaption(caption);
      ADD_FAILURE() << "no error for '" << caption << "'";
    } catch (const PlatformError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("'") + caption + "' is not a valid integer value");
    }
  }
}

}  // namespace
