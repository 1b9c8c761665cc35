/*
 * Turns the settings file's key texts into relay settings. plainWholeNumber accepts only plain
 * decimal text inside a range. relaySettingsFrom applies it to each numeric key and keeps that
 * key's default whenever the text is refused.
 */
#include "mail/RelaySettings.h"

#include "platform/portable/Text.h"

namespace mail {

namespace {

constexpr std::uint32_t kMinTimeoutMs = 100;
constexpr std::uint32_t kMaxTimeoutMs = 600000;
constexpr std::uint32_t kMinReplyBytes = 512;
// 1u << 30 is 1073741824 bytes.
constexpr std::uint32_t kMaxReplyBytes = 1u << 30;

}  // namespace

std::optional<std::uint32_t> plainWholeNumber(std::string_view text, std::uint32_t least,
                                              std::uint32_t most) {
  text = platform::trimBlanksAndTabs(text);
  if (text.empty()) return std::nullopt;
  // A 64-bit total cannot overflow. Before each step the value is at most `most`, which is below
  // 2^32, so value * 10 + 9 stays below 2^36.
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Past the range already: further digits only make it larger.
    if (value > most) return std::nullopt;
  }
  // Leading zeros are accepted, so the lower bound is checked only after all digits are read: with
  // least 100, "0050" gives 50 and is refused.
  if (value < least) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

RelaySettings relaySettingsFrom(const std::function<std::string(const char* key)>& text) {
  RelaySettings settings;
  // Kept in a named string because trimBlanksAndTabs returns a view into it.
  const std::string host = text("Host");
  if (std::string_view name = platform::trimBlanksAndTabs(host); !name.empty())
    settings.host = name;
  // Writes `value` only when the text is accepted. An empty or refused text leaves the default:
  // Port "70000" keeps 25.
  auto number = [&](const char* key, std::uint32_t least, std::uint32_t most,
                    std::uint32_t& value) {
    if (std::optional<std::uint32_t> given = plainWholeNumber(text(key), least, most))
      value = *given;
  };
  number("Port", 1, 65535, settings.port);
  number("ReplyTimeoutMs", kMinTimeoutMs, kMaxTimeoutMs, settings.replyTimeoutMs);
  number("SessionTimeoutMs", kMinTimeoutMs, kMaxTimeoutMs, settings.sessionTimeoutMs);
  number("MaxReplyBytes", kMinReplyBytes, kMaxReplyBytes, settings.maxReplyBytes);
  return settings;
}

}  // namespace mail
