/*
 * Byte-level text helpers that trim, mark control bytes, split lines, convert wide text to UTF-8
 * and widen ASCII bytes. The functions share no state. The two trims return views into the
 * caller's text, which must outlive them; the others return new strings.
 */
#include "platform/portable/Text.h"

namespace platform {

bool isBlankOrControl(char c) {
  // The cast to unsigned char keeps bytes 128 to 255 out of this set. As a signed char, 0xA0 would
  // be -96 and would pass the test.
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
  // Once first is found, find_last_not_of cannot be npos. For "  ab\t", first is 2 and the last is
  // 3, so the length is 2.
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
    // CR LF counts as one break. "a\r\nb\n" gives "a" and "b", "\n\n" gives two empty lines, and
    // an empty text gives no lines.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::string utf8Of(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char32_t>(text[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      c &= 0xFFFF;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
        const char32_t low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // A high unit followed by a low one joins into one value. D83D DE00 gives 0x10000 +
          // (0x3D << 10) + 0x200 = 0x1F600.
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    // This catches a high unit with no low one after it and a lone low unit. With 32-bit units it
    // also catches values past 0x10FFFF. U+FFFD then takes three bytes.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring widenedAscii(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}

}  // namespace platform
