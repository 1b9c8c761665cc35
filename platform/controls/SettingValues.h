#pragma once
// Reading the layout's settings, which are texts: numbers, truth values and lists.
#include <string>
#include <vector>

class TComponent;

namespace platform {

// A whole number (decimal, or hexadecimal with 0x); throws std::invalid_argument otherwise.
int ToInt(const std::string& value);
// "1" or "true", "0" or "false"; throws std::invalid_argument otherwise.
bool ToBool(const std::string& value);
// Throws std::invalid_argument naming the component and the setting it does not know.
[[noreturn]] void UnknownProperty(const TComponent& c, const std::string& key);
// Splits "a;b;c" into its parts.
std::vector<std::string> Split(const std::string& s, char sep);

}  // namespace platform
