/*
 * Parses typed and stored texts into 32-bit integers and truth values by hand, with no locale or
 * floating point involved. tryStrToInt walks the text once, summing in 64 bits and stopping as
 * soon as the magnitude passes its sign's limit; strToIntDef and strToInt only wrap it.
 * tryStrToBool first tries a decimal number, judged solely by whether any digit is not zero, then
 * the words true and false.
 */
#include "platform/portable/Conversions.h"

#include <string>

#include "platform/portable/PlatformError.h"

namespace platform {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Only ASCII letters are folded; every other byte must match exactly.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char a = text[i];
    char b = word[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// Reads the decimal number form; gives whether it is one and, if so, whether it is zero.
// Only the digits' being zero matters, so no floating-point value is ever formed.
std::optional<bool> decimalIsNonZero(std::string_view s, char separator) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == ' ') ++i;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  bool nonZero = false;
  std::size_t digits = 0;
  // Any non-zero digit, in the whole or the fraction part, makes the value non-zero; the exponent
  // never changes this, so "0e5" is false and "0.001" is true.
  for (; i < n && isDigit(s[i]); ++i, ++digits) nonZero = nonZero || s[i] != '0';
  if (digits == 0) return std::nullopt;
  // A separator needs digits on both sides: "1." and ".5" are refused.
  if (i < n && s[i] == separator) {
    ++i;
    std::size_t fraction = 0;
    for (; i < n && isDigit(s[i]); ++i, ++fraction) nonZero = nonZero || s[i] != '0';
    if (fraction == 0) return std::nullopt;
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent = 0;
    for (; i < n && isDigit(s[i]); ++i) ++exponent;
    if (exponent == 0) return std::nullopt;
  }
  while (i < n && s[i] == ' ') ++i;
  // Anything after the trailing blanks refuses the text, so "1x" is no number.
  if (i != n) return std::nullopt;
  return nonZero;
}

}  // namespace

std::optional<std::int32_t> tryStrToInt(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  int base = 10;
  // "$1F", "x1F" and "0x1F" are all hexadecimal 31; a bare "0x" reaches the end here and is
  // refused below.
  if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // An empty text, blanks only, a lone sign or a lone prefix is refused.
  if (i == n) return std::nullopt;
  // The magnitude may reach 2^31 only for a negative number.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t value = 0;
  for (; i < n; ++i) {
    const int digit = base == 16 ? hexDigit(s[i]) : (isDigit(s[i]) ? s[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Checking after each digit keeps value at most limit*16+15, far inside 64 bits; "-2147483648"
    // reaches exactly 2^31 and passes, and "2147483648" passes 2^31-1 and is refused.
    if (value > limit) return std::nullopt;
  }
  // Negating 2^31 gives -2^31, which fits the signed 32-bit range.
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t strToIntDef(std::string_view text, std::int32_t fallback) {
  return tryStrToInt(text).value_or(fallback);
}

std::int32_t strToInt(std::string_view text) {
  if (auto value = tryStrToInt(text)) return *value;
  throw PlatformError("'" + std::string(text) + "' is not a valid integer value");
}

std::uint8_t driveNumberFromCaption(std::string_view caption) {
  // The cast keeps the low 8 bits: "257" gives 1 and "-1" gives 255.
  return static_cast<std::uint8_t>(strToInt(caption));
}

std::optional<bool> tryStrToBool(std::string_view text, char decimalSeparator) {
  // The number is tried first, so " 0 " is false; the words allow no surrounding blanks.
  if (auto number = decimalIsNonZero(text, decimalSeparator)) return number;
  if (equalsIgnoringCase(text, "true")) return true;
  if (equalsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

bool strToBool(std::string_view text, char decimalSeparator) {
  if (auto value = tryStrToBool(text, decimalSeparator)) return *value;
  throw PlatformError("'" + std::string(text) + "' is not a valid boolean value");
}

}  // namespace platform
