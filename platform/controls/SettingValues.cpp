/*
 * Converts the layout's setting texts into whole numbers, truth values and lists, and raises
 * std::invalid_argument for text that does not convert or for a setting a component does not have.
 */
#include "platform/controls/SettingValues.h"

#include <stdexcept>

#include "platform/controls/Component.h"

namespace platform {

int ToInt(const std::string& value) {
  size_t used = 0;
  // Base 0 lets std::stoi read "0x1A" as hexadecimal and a leading "0" as octal, and it throws by
  // itself when no digits come or the value is out of range; the `used` check also refuses
  // trailing text such as "12px".
  int n = std::stoi(value, &used, 0);
  if (used != value.size()) throw std::invalid_argument("not a number: " + value);
  return n;
}

bool ToBool(const std::string& value) {
  if (value == "1" || value == "true") return true;
  if (value == "0" || value == "false") return false;
  throw std::invalid_argument("not a truth value: " + value);
}

[[noreturn]] void UnknownProperty(const TComponent& c, const std::string& key) {
  throw std::invalid_argument("component " + c.Name + " has no setting " + key);
}

// Splits "a;b;c" into its parts.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    // On the last part pos is npos, which as a length means the rest of the string; "a;;b" gives
    // "a", "" and "b", and an empty text gives one empty part.
    parts.push_back(s.substr(start, pos == std::string::npos ? pos : pos - start));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return parts;
}

}  // namespace platform
