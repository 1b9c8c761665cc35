// The mail library's settings from the texts of its settings file: a key that does not hold a
// plain whole number in its range (or an empty host) takes the documented default, never the
// nearest end of the range nor what the text starts with.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "mail/RelaySettings.h"

using mail::plainWholeNumber;
using mail::RelaySettings;
using mail::relaySettingsFrom;

namespace {

// Checks plainWholeNumber: it gives a value only for decimal digits with optional blanks or tabs
// around them that lands in [least, most]. Signs, points, exponents, hex, inner blanks, a leading
// newline and trailing text all give nullopt.
TEST(PlainWholeNumber, DecimalDigitsInRangeWithBlanksAroundAtMost) {
  struct Case {
    const char* text;
    // Both ends of the range are inclusive: "10" is accepted by [0, 10] and by [10, 20].
    std::uint32_t least, most;
    // nullopt means the text is refused, not that it reads as zero.
    std::optional<std::uint32_t> expected;
  } cases[] = {
      {"0", 0, 10, 0},
      {"10", 0, 10, 10},
      {"11", 0, 10, std::nullopt},
      {"9", 10, 20, std::nullopt},
      {"10", 10, 20, 10},
      {" 7", 0, 10, 7},
      {"7\t", 0, 10, 7},
      {" \t7 \t", 0, 10, 7},
      {"007", 0, 10, 7},
      {"0000000000000000000000000005", 1, 10, 5},
      {"4294967295", 0, 4294967295u, 4294967295u},
      {"4294967296", 0, 4294967295u, std::nullopt},
      {"18446744073709551617", 0, 4294967295u, std::nullopt},  // 2^64 + 1 wraps to 1
      {"99999999999999999999999999", 0, 4294967295u, std::nullopt},
      {"", 0, 10, std::nullopt},
      {" \t ", 0, 10, std::nullopt},
      {"+7", 0, 10, std::nullopt},
      {"-7", 0, 10, std::nullopt},
      {"-0", 0, 10, std::nullopt},
      {"7 7", 0, 100, std::nullopt},
      {"7s", 0, 10, std::nullopt},
      {"7.", 0, 10, std::nullopt},
      {"7.0", 0, 10, std::nullopt},
      {"1e1", 0, 100, std::nullopt},
      {"0x7", 0, 10, std::nullopt},
      {"$7", 0, 10, std::nullopt},
      {"\n7", 0, 10, std::nullopt},
      {"7 ; seven", 0, 10, std::nullopt},
      {"abc", 0, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    // The text is quoted in the trace so that leading and trailing blanks and tabs show in a
    // failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // Large inputs such as "18446744073709551617" must be refused as too big. A value that wrapped
    // to 1 would fall inside [0, 4294967295] and be wrongly accepted.
    EXPECT_EQ(plainWholeNumber(c.text, c.least, c.most), c.expected);
  }
}

// What the read-me and the shipped settings file document.
struct Documented {
  // These are the values relaySettingsFrom gives for any key that is absent or unfit. The shipped
  // settings file must hold exactly these values, as the last test checks.
  std::string host = "127.0.0.1";
  std::uint32_t port = 25;
  std::uint32_t replyTimeoutMs = 10000;
  std::uint32_t sessionTimeoutMs = 30000;
  std::uint32_t maxReplyBytes = 65536;
};

// Each field is compared in its own expectation, so a failure names the field that differs rather
// than the whole struct.
void expectSettings(const RelaySettings& got, const Documented& expected) {
  EXPECT_EQ(got.host, expected.host);
  EXPECT_EQ(got.port, expected.port);
  EXPECT_EQ(got.replyTimeoutMs, expected.replyTimeoutMs);
  EXPECT_EQ(got.sessionTimeoutMs, expected.sessionTimeoutMs);
  EXPECT_EQ(got.maxReplyBytes, expected.maxReplyBytes);
}

// Adapts a map to the key lookup that relaySettingsFrom calls once per key. A key missing from the
// map reads as an empty string, so here an absent key and an empty value look the same to the
// parser.
RelaySettings settingsOf(const std::map<std::string, std::string>& file) {
  return relaySettingsFrom([&](const char* key) {
    auto found = file.find(key);
    return found == file.end() ? std::string() : found->second;
  });
}

TEST(RelaySettings, FileWithoutKeysGivesTheDocumentedDefaults) {
  // With an empty map every key reads empty, so each field must come out at its default.
  expectSettings(settingsOf({}), Documented{});
}

// Each key alone in the file; the others keep their defaults.
TEST(RelaySettings, EachKeyTakesAPlainNumberInItsRangeAndItsDefaultOtherwise) {
  // The cases show the ranges: Port 1 to 65535, both time-outs 100 to 600000, MaxReplyBytes 512 to
  // 1073741824.
  struct Case {
    const char* key;
    const char* text;
    std::uint32_t expected;
  } cases[] = {
      {"Port", "1", 1},
      {"Port", "587", 587},
      {"Port", " 2525 ", 2525},
      {"Port", "65535", 65535},
      {"Port", "0", 25},
      {"Port", "65536", 25},
      {"Port", "-1", 25},
      {"Port", "+587", 25},
      {"Port", "587x", 25},
      {"Port", "smtp", 25},
      {"Port", "4294967321", 25},  // 2^32 + 25
      {"Port", "", 25},
      {"ReplyTimeoutMs", "100", 100},
      {"ReplyTimeoutMs", "2500", 2500},
      {"ReplyTimeoutMs", "600000", 600000},
      {"ReplyTimeoutMs", "99", 10000},
      {"ReplyTimeoutMs", "0", 10000},
      {"ReplyTimeoutMs", "600001", 10000},
      {"ReplyTimeoutMs", "-1", 10000},
      {"ReplyTimeoutMs", "abc", 10000},
      {"ReplyTimeoutMs", "10s", 10000},
      {"ReplyTimeoutMs", "4294967296", 10000},
      {"SessionTimeoutMs", "100", 100},
      {"SessionTimeoutMs", "\t45000\t", 45000},
      {"SessionTimeoutMs", "600000", 600000},
      {"SessionTimeoutMs", "99", 30000},
      {"SessionTimeoutMs", "0", 30000},
      {"SessionTimeoutMs", "600001", 30000},
      {"SessionTimeoutMs", "-1", 30000},
      {"SessionTimeoutMs", "abc", 30000},
      {"SessionTimeoutMs", "30s", 30000},
      {"SessionTimeoutMs", "3e4", 30000},
      {"SessionTimeoutMs", "30000.5", 30000},
      {"SessionTimeoutMs", "+45000", 30000},
      {"SessionTimeoutMs", "4294967295", 30000},
      {"MaxReplyBytes", "512", 512},
      {"MaxReplyBytes", "1048576", 1048576},
      {"MaxReplyBytes", "1073741824", 1073741824},
      {"MaxReplyBytes", "511", 65536},
      {"MaxReplyBytes", "0", 65536},
      {"MaxReplyBytes", "1073741825", 65536},
      {"MaxReplyBytes", "-1", 65536},
      {"MaxReplyBytes", "64K", 65536},
      {"MaxReplyBytes", "0x10000", 65536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    Documented expected;
    // The conditional chain yields a reference to the field named by key. Any key other than the
    // first three selects maxReplyBytes.
    std::string key = c.key;
    (key == "Port"               ? expected.port
     : key == "ReplyTimeoutMs"   ? expected.replyTimeoutMs
     : key == "SessionTimeoutMs" ? expected.sessionTimeoutMs
                                 : expected.maxReplyBytes) = c.expected;
    // Only c.key is in the map; the other keys read empty and must keep their defaults.
    expectSettings(settingsOf({{c.key, c.text}}), expected);
  }
}

// The host is trimmed of blanks and tabs; a text of blanks alone counts as empty.
TEST(RelaySettings, HostIsTakenWithoutTheBlanksAroundItAndEmptyGivesTheDefault) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"mail.example.org", "mail.example.org"},
      {" \tmail.example.org\t ", "mail.example.org"},
      {"192.0.2.7", "192.0.2.7"},
      {"", "127.0.0.1"},
      {" \t ", "127.0.0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Host=") + c.text);
    Documented expected;
    expected.host = c.expected;
    expectSettings(settingsOf({{"Host", c.text}}), expected);
  }
}

// The settings file shipped beside the library writes out every default.
TEST(RelaySettings, ShippedSettingsFileHoldsTheDefaults) {
  // The path comes from the OMBRELIS_SHIPPED_MAIL_INI macro. The ASSERT stops the test and prints
  // the path if the file cannot be opened.
  std::ifstream in(OMBRELIS_SHIPPED_MAIL_INI);
  ASSERT_TRUE(in) << OMBRELIS_SHIPPED_MAIL_INI;
  std::map<std::string, std::string> file;
  for (std::string line; std::getline(in, line);) {
    // Dropping a trailing CR lets a file with CRLF line ends give the same keys and values as one
    // with LF ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string::size_type equals = line.find('=');
    // Skips blank lines, ';' comments, '[' section headers and lines without '='. Nothing is
    // trimmed, so "Port = 25" would store the key "Port " and fail the comparison below.
    if (line.empty() || line[0] == ';' || line[0] == '[' || equals == std::string::npos) continue;
    file[line.substr(0, equals)] = line.substr(equals + 1);
  }
  Documented defaults;
  // The map must equal this one exactly. An extra key, a missing key, or a value spelled other
  // than std::to_string writes it all fail.
  EXPECT_EQ(file, (std::map<std::string, std::string>{
                      {"Host", defaults.host},
                      {"Port", std::to_string(defaults.port)},
                      {"ReplyTimeoutMs", std::to_string(defaults.replyTimeoutMs)},
                      {"SessionTimeoutMs", std::to_string(defaults.sessionTimeoutMs)},
                      {"MaxReplyBytes", std::to_string(defaults.maxReplyBytes)},
                  }));
  // The texts read from the file must also parse back to the documented defaults.
  expectSettings(settingsOf(file), defaults);
}

}  // namespace
