#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The program's whole-number rule, used for every number typed by the user or read from the
// settings file: leading blanks, an optional sign, then decimal digits or a hexadecimal number
// after "$", "x" or "0x" (letters in either case). Anything else, a trailing blank included, or
// a value outside the signed 32-bit range, is no number.
std::optional<std::int32_t> tryStrToInt(std::string_view text);

// The same rule with the caller's default for text that is no number.
std::int32_t strToIntDef(std::string_view text, std::int32_t fallback);

// The same rule; text that is no number raises PlatformError
// "'<text>' is not a valid integer value".
std::int32_t strToInt(std::string_view text);

// A list row's caption that holds a drive number (the drive strip's rows) back to the number:
// the whole-number rule, the low 8 bits; a caption that is no number raises as strToInt.
std::uint8_t driveNumberFromCaption(std::string_view caption);

// A stored option's text to a truth value: a decimal number (with the given decimal separator
// and an optional exponent, blanks allowed around it) is on when it is not zero; otherwise
// "True" or "False" in any letter case. Anything else is no truth value.
std::optional<bool> tryStrToBool(std::string_view text, char decimalSeparator);

// As tryStrToBool, but a refused text raises PlatformError
// "'<text>' is not a valid boolean value".
bool strToBool(std::string_view text, char decimalSeparator);

}  // namespace platform
