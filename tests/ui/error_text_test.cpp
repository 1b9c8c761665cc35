// The error display's text rule: a full stop is added when the message's last character sorts
// after "." in the character set.
#include <gtest/gtest.h>

#include "platform/portable/ErrorText.h"
#include "platform/portable/FileFilter.h"

using platform::errorDisplayText;
using platform::fileDialogFilter;

namespace {

struct Case {
  const char* message;
  const char* shown;
};

TEST(ErrorDisplayText, AddsAFullStopAfterCharactersThatSortAfterIt) {
  const Case cases[] = {
      {"Unable to register event source.", "Unable to register event source."},
      {"Failed to create key X", "Failed to create key X."},
      {"'yes' is not a valid boolean value", "'yes' is not a valid boolean value."},
      {"error 5", "error 5."},            // a digit
      {"path/", "path/."},                // '/' comes right after '.'
      {"too hot \xB0", "too hot \xB0."},  // 8-bit characters sort after it too
      {"Stop!", "Stop!"},                 // '!' comes before '.'
      {"a-", "a-"},                       // '-' comes right before '.'
      {"trailing blank ", "trailing blank "},
      {"line\r\n", "line\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(errorDisplayText(c.message), c.shown) << c.message;
}

TEST(FileDialogFilter, SeparatesDescriptionAndPatternWithZeroBytes) {
  using namespace std::string_literals;
  EXPECT_EQ(fileDialogFilter("Wave File (*.wav)|*.WAV"), "Wave File (*.wav)\0*.WAV\0\0"s);
  EXPECT_EQ(fileDialogFilter("Log File (*.txt)|*.txt"), "Log File (*.txt)\0*.txt\0\0"s);
}

}  // namespace
