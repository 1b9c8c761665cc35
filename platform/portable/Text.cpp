#include "platform/portable/Text.h"

namespace platform {

bool isBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimBlanksAndControls(std::string_view text) {
  while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view trimBlanksAndTabs(std::string_view text) {
  const std::string_view::size_type first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isControl(char c) {
  return static_cast<unsigned char>(c) < 32 || c == '\x7F';
}

std::string controlsReplaced(std::string_view text, char mark) {
  std::string shown(text);
  for (char& c : shown)
    if (isControl(c)) c = mark;
  return shown;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace platform
