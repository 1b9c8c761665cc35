// The error display's text rule: a full stop is added when the message's last character sorts
// after "." in the character set.
#include <gtest/gtest.h>

#include "platform/portable/ErrorText.h"
#include "platform/portable/FileFilter.h"
#include "platform/portable/Text.h"

using platform::errorDisplayText;
using platform::fileDialogFilter;

namespace {

struct Case {
  const wchar_t* message;
  const wchar_t* shown;
};

TEST(ErrorDisplayText, AddsAFullStopAfterCharactersThatSortAfterIt) {
  const Case cases[] = {
      {L"Unable to register event source.", L"Unable to register event source."},
      {L"Failed to create key X", L"Failed to create key X."},
      {L"'yes' is not a valid boolean value", L"'yes' is not a valid boolean value."},
      {L"error 5", L"error 5."},                // a digit
      {L"path/", L"path/."},                    // '/' comes right after '.'
      {L"too hot \u00B0", L"too hot \u00B0."},  // letters past ASCII sort after it too
      {L"omega \u03A9", L"omega \u03A9."},
      {L"Stop!", L"Stop!"},  // '!' comes before '.'
      {L"a-", L"a-"},        // '-' comes right before '.'
      {L"trailing blank ", L"trailing blank "},
      {L"line\r\n", L"line\r\n"},
      {L"", L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorDisplayText(c.message), c.shown) << platform::utf8Of(c.message);
}

TEST(FileDialogFilter, SeparatesDescriptionAndPatternWithZeroBytes) {
  using namespace std::string_literals;
  EXPECT_EQ(fileDialogFilter("Wave File (*.wav)|*.WAV"), "Wave File (*.wav)\0*.WAV\0\0"s);
  EXPECT_EQ(fileDialogFilter("Log File (*.txt)|*.txt"), "Log File (*.txt)\0*.txt\0\0"s);
}

}  // namespace
