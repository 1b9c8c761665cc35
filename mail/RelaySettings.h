#pragma once
// The mail library's settings, from the texts of the keys of its settings file: what each key
// may hold and what it takes otherwise. Needs no <windows.h>, so it is tested on every toolchain.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mail {

// Each key's default, and the range a number must lie in to be taken.
struct RelaySettings {
  std::string host = "127.0.0.1";          // a name or an address; empty gives the default
  std::uint32_t port = 25;                 // 1 to 65535
  std::uint32_t replyTimeoutMs = 10000;    // 100 to 600000
  std::uint32_t sessionTimeoutMs = 30000;  // 100 to 600000
  std::uint32_t maxReplyBytes = 65536;     // 512 to 1 GiB (1073741824)
};

// A whole number as the settings file must write it: decimal digits only, with blanks or tabs
// around them at most, and from `least` to `most`. A sign, a suffix, another base or a value
// out of range gives nothing.
std::optional<std::uint32_t> plainWholeNumber(std::string_view text, std::uint32_t least,
                                              std::uint32_t most);

// The settings from the file's texts: `text(key)` gives the key's text, empty when the file
// lacks it. A number that plainWholeNumber does not take in its range, or a host that is empty
// once blanks and tabs are dropped, gives that key's default: a value outside the range is not
// brought to its nearest end, since whoever wrote it meant something else.
RelaySettings relaySettingsFrom(const std::function<std::string(const char* key)>& text);

}  // namespace mail
