// Trimming blanks and control characters, showing control characters, splitting a text into
// lines, and a row caption's drive number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/portable/Conversions.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/Text.h"

using platform::controlsReplaced;
using platform::driveNumberFromCaption;
using platform::isBlankOrControl;
using platform::isControl;
using platform::PlatformError;
using platform::splitLines;
using platform::trimBlanksAndControls;
using platform::trimBlanksAndTabs;

namespace {

using Lines = std::vector<std::string>;

// Bytes 0 through 32 are stripped from both ends and nothing inside is touched; 127 and bytes
// above 127 stay, so bytes act as unsigned values: 0xA0 is text even where char is signed.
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

// The same 0-to-32 rule for a single byte: 0x80 is outside it, although a signed char would read
// it as -128.
TEST(IsBlankOrControl, HoldsUpTo32) {
  EXPECT_TRUE(isBlankOrControl(' '));
  EXPECT_TRUE(isBlankOrControl('\0'));
  EXPECT_TRUE(isBlankOrControl('\x1f'));
  EXPECT_FALSE(isBlankOrControl('!'));
  EXPECT_FALSE(isBlankOrControl('\x80'));
}

// Only space and tab are stripped; a trailing CR LF, a NUL or any other control byte stays, so a
// line break left in a value can still be seen.
TEST(TrimBlanksAndTabs, RemovesBlanksAndTabsAtBothEndsOnly) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const Case cases[] = {
      {"", ""},
      {" \t \t", ""},
      {"\t ops@example.org  ", "ops@example.org"},
      {" a \t b ", "a \t b"},
      {" ops@example.org\r\n", "ops@example.org\r\n"},  // a line break stays to be seen
      {"\r host \x01", "\r host \x01"},
      {std::string("\0 x \0", 5), std::string("\0 x \0", 5)},
      {"\xA0x\xA0", "\xA0x\xA0"},
  };
  for (const Case& c : cases) EXPECT_EQ(trimBlanksAndTabs(c.text), c.trimmed) << c.text;
}

// Controls here are bytes below 32 plus DEL (127), a different set from isBlankOrControl, which
// includes the blank and excludes 127.
TEST(IsControl, HoldsBelow32AndDel) {
  for (int c : {0, 9, 10, 13, 31, 127}) EXPECT_TRUE(isControl(static_cast<char>(c))) << c;
  for (int c : {32, 33, 126, 128, 160, 255}) EXPECT_FALSE(isControl(static_cast<char>(c))) << c;
}

// Each control byte becomes exactly one replacement character, so the length never changes: CR LF
// becomes two question marks.
TEST(ControlsReplaced, ReplacesEachControlCharacterAndNothingElse) {
  EXPECT_EQ(controlsReplaced("", '?'), "");
  EXPECT_EQ(controlsReplaced("250 OK", '?'), "250 OK");
  EXPECT_EQ(controlsReplaced("550 no\r\nsuch\tuser", '?'), "550 no??such?user");
  EXPECT_EQ(controlsReplaced(std::string("a\0b\x7F", 4), '?'), "a?b?");
  const std::string degrees{'\xB0', 'C', ' ', '\xFF'};  // bytes above 127 are text
  EXPECT_EQ(controlsReplaced(degrees, '?'), degrees);
  EXPECT_EQ(controlsReplaced("\x1F\x1F", '_'), "__");
}

// CR LF is one break, and a lone CR or LF is one break each; a break at the very end starts no
// further line, so 'one\r\n' gives one line and '\r\n\r\n' gives two empty ones.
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

// Code points are encoded by range: below 0x80 in one byte, below 0x800 in two, below 0x10000 in
// three, and above that in four. For example, U+00B0 splits into the bits 00010 and 110000, giving
// C2 B0. A lone surrogate becomes U+FFFD (EF BF BD).
TEST(Utf8Of, WritesEachCharacterInUtf8) {
  struct Case {
    std::wstring text;
    std::string utf8;
  };
  const Case cases[] = {
      {L"", ""},
      {L"config.xml", "config.xml"},
      {L"\u00B0 \u00E9", "\xC2\xB0 \xC3\xA9"},        // two bytes
      {L"\u03A9\u0434", "\xCE\xA9\xD0\xB4"},          // two bytes
      {L"\u65E5\uFFFD", "\xE6\x97\xA5\xEF\xBF\xBD"},  // three bytes
      {std::wstring(1, L'\x7F') + L"\u0080\u07FF\u0800", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"},
      // A character past the first plane: a surrogate pair in UTF-16, one unit in UTF-32.
      {sizeof(wchar_t) == 2 ? std::wstring(L"\xD83D\xDE00") : std::wstring(1, wchar_t(0x1F600)),
       "\xF0\x9F\x98\x80"},
      // A surrogate alone is no character.
      {std::wstring(1, wchar_t(0xD800)) + L"x", "\xEF\xBF\xBDx"},
      {L"x" + std::wstring(1, wchar_t(0xDC00)), "x\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::utf8Of(c.text), c.utf8) << c.utf8;
}

// A leading blank and a '$' prefix are accepted, and only the low 8 bits are kept: 257 is 0x101,
// so the result is 1.
TEST(DriveNumberFromCaption, ReadsTheCaptionAsAWholeNumber) {
  EXPECT_EQ(driveNumberFromCaption("0"), 0);
  EXPECT_EQ(driveNumberFromCaption("3"), 3);
  EXPECT_EQ(driveNumberFromCaption(" 2"), 2);
  EXPECT_EQ(driveNumberFromCaption("$1"), 1);
  EXPECT_EQ(driveNumberFromCaption("257"), 1);  // the low 8 bits
}

// A call that returns adds a failure; the PlatformError must quote the caption in its message, and
// any other exception type escapes and fails the test.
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
