// Texts between the code page and UTF-16: every text of the code page comes across whole, and a
// UTF-16 text goes back only when the code page has each of its characters; a look-alike or a
// '?' in a character's stead would name another file.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/CodePage.h"
#include "platform/portable/Text.h"

using platform::codePageFromWide;
using platform::wideFromCodePage;

namespace {

// The cases are those of the test prefix's Western code page.
class CodePage : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetACP(), 1252u) << "the test prefix's code page"; }
};

TEST_F(CodePage, EveryByteHasItsCharacter) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::wstring wide = wideFromCodePage(all);
  ASSERT_EQ(wide.size(), all.size());
  EXPECT_EQ(wide[0xB0 - 1], L'\u00B0');  // the degree sign
  EXPECT_EQ(wide[0x80 - 1], L'\u20AC');
  EXPECT_EQ(codePageFromWide(wide), all);
  EXPECT_EQ(wideFromCodePage(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
  EXPECT_EQ(wideFromCodePage(""), L"");
}

TEST_F(CodePage, GoesBackOnlyWhenEveryCharacterHasItsOwnByte) {
  struct Case {
    std::wstring text;
    std::optional<std::string> inCodePage;
  };
  const Case cases[] = {
      {L"", std::string()},
      {L"C:\\Users\\Public\\alert.wav", std::string("C:\\Users\\Public\\alert.wav")},
      {L"caf\u00E9 40\u00B0", std::string("caf\xE9 40\xB0")},
      {L"omega \u03A9", std::nullopt},  // no such letter
      {L"\u0434\u043E\u043C", std::nullopt},
      {L"\u65E5\u672C", std::nullopt},
      {L"a\u0101", std::nullopt},    // a-macron, never an "a" in its stead
      {L"\u2215", std::nullopt},     // a division slash, never a "/"
      {L"x?y", std::string("x?y")},  // a real question mark goes through
      {std::wstring(1, wchar_t(0xD800)), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(codePageFromWide(c.text), c.inCodePage) << platform::utf8Of(c.text);
}

}  // namespace
