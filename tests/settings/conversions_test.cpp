// The whole-number rule and the truth-value rule, as tables: every number typed in the limit
// field or read from the settings file goes through them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/portable/Conversions.h"
#include "platform/portable/PlatformError.h"

using platform::PlatformError;
using platform::strToBool;
using platform::strToIntDef;
using platform::tryStrToBool;
using platform::tryStrToInt;

namespace {

// One row of the whole-number table: the text as typed or read, and the value it must give; an
// empty optional means the text is no number at all.
struct IntCase {
  std::string text;
  std::optional<std::int32_t> value;
};

// Brackets around the text in a failing row's name make leading and trailing blanks visible.
void PrintTo(const IntCase& c, std::ostream* os) {
  *os << "[" << c.text << "]";
}

class WholeNumberRule : public testing::TestWithParam<IntCase> {};

// Both entry points are held to one table: tryStrToInt gives the value or nothing, and strToIntDef
// gives the same value or falls back to its default. No row yields -7, so a fallback cannot pass
// for a parsed value; for "70 " the expected result is nullopt, so strToIntDef must return -7.
TEST_P(WholeNumberRule, ReadsTextAsSigned32BitOrNoNumber) {
  const IntCase& c = GetParam();
  EXPECT_EQ(tryStrToInt(c.text), c.value) << "text: [" << c.text << "]";
  EXPECT_EQ(strToIntDef(c.text, -7), c.value.value_or(-7)) << "text: [" << c.text << "]";
}

// The hexadecimal range check is on the signed value: "$80000000" is 2147483648 and refused, while
// "-0x80000000" is accepted as INT32_MIN. "0XaBc" is 10*256 + 11*16 + 12 = 2748. The last row is
// "5" followed by a NUL byte, two bytes long; it must be refused rather than read as 5.
INSTANTIATE_TEST_SUITE_P(
    Table, WholeNumberRule,
    testing::Values(
        // Decimal, with sign and leading blanks.
        IntCase{"50", 50}, IntCase{"0", 0}, IntCase{"007", 7}, IntCase{"+5", 5}, IntCase{"-1", -1},
        IntCase{"   70", 70}, IntCase{" -12", -12}, IntCase{"2147483647", 2147483647},
        IntCase{"-2147483648", INT32_MIN},
        // Hexadecimal after "$", "x" or "0x", letters either case, sign before the prefix.
        IntCase{"$1F", 31}, IntCase{"$ff", 255}, IntCase{"x10", 16}, IntCase{"X10", 16},
        IntCase{"0x7fffffff", 2147483647}, IntCase{"0XaBc", 2748}, IntCase{"-$10", -16},
        IntCase{" 0x10", 16}, IntCase{"-0x80000000", INT32_MIN},
        // Out of the signed 32-bit range.
        IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
        IntCase{"$80000000", std::nullopt}, IntCase{"$FFFFFFFF", std::nullopt},
        IntCase{"99999999999999999999", std::nullopt},
        // Anything else is no number.
        IntCase{"", std::nullopt}, IntCase{" ", std::nullopt}, IntCase{"70 ", std::nullopt},
        IntCase{" 70 ", std::nullopt}, IntCase{"\t70", std::nullopt}, IntCase{"50.5", std::nullopt},
        IntCase{"abc", std::nullopt}, IntCase{"-", std::nullopt}, IntCase{"+", std::nullopt},
        IntCase{"$", std::nullopt}, IntCase{"0x", std::nullopt}, IntCase{"x", std::nullopt},
        IntCase{"$G", std::nullopt}, IntCase{"- 5", std::nullopt}, IntCase{"--5", std::nullopt},
        IntCase{"1e3", std::nullopt}, IntCase{"00x10", std::nullopt}, IntCase{"12a", std::nullopt},
        IntCase{std::string("5\0", 2), std::nullopt}));

// The separator is the decimal separator handed to the truth-value rule for reading fractions.
struct BoolCase {
  std::string text;
  char separator;
  std::optional<bool> value;
};

void PrintTo(const BoolCase& c, std::ostream* os) {
  *os << "[" << c.text << "] with '" << c.separator << "'";
}

class TruthValueRule : public testing::TestWithParam<BoolCase> {};

// A refused text must fail both ways: tryStrToBool gives nothing, and strToBool throws a
// PlatformError whose message quotes the text exactly as given.
TEST_P(TruthValueRule, ReadsNumbersAndTruthWords) {
  const BoolCase& c = GetParam();
  EXPECT_EQ(tryStrToBool(c.text, c.separator), c.value) << "text: [" << c.text << "]";
  if (c.value) {
    EXPECT_EQ(strToBool(c.text, c.separator), *c.value);
  } else {
    try {
      strToBool(c.text, c.separator);
      ADD_FAILURE() << "accepted [" << c.text << "]";
    } catch (const PlatformError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid boolean value");
    }
  }
}

// A number is true when it is nonzero, however large, so "0E+99" and "-0" are false and "0.001" is
// true. Blanks around a number are allowed ("  7  "), but blanks around a truth word are not ("
// true"). A fraction needs digits on both sides of the separator ("1." and ".5" are refused). An
// exponent needs digits ("1e+" is refused). Hexadecimal forms that the whole-number rule takes are
// not numbers here.
INSTANTIATE_TEST_SUITE_P(
    Table, TruthValueRule,
    testing::Values(
        // What the writer stores, and other numbers.
        BoolCase{"-1", '.', true}, BoolCase{"0", '.', false}, BoolCase{"1", '.', true},
        BoolCase{"5", '.', true}, BoolCase{"+0", '.', false}, BoolCase{"-0", '.', false},
        BoolCase{"0.0", '.', false}, BoolCase{"2.5", '.', true}, BoolCase{"0.001", '.', true},
        BoolCase{"1e5", '.', true}, BoolCase{"0E+99", '.', false}, BoolCase{"3e-2", '.', true},
        BoolCase{"  7  ", '.', true}, BoolCase{" 0 ", '.', false},
        BoolCase{"99999999999999999999999", '.', true},
        // The decimal separator is the system's.
        BoolCase{"2,5", ',', true}, BoolCase{"0,0", ',', false}, BoolCase{"2.5", ',', std::nullopt},
        BoolCase{"2,5", '.', std::nullopt},
        // Truth words in any letter case, nothing around them.
        BoolCase{"True", '.', true}, BoolCase{"true", '.', true}, BoolCase{"TRUE", '.', true},
        BoolCase{"tRuE", '.', true}, BoolCase{"False", '.', false}, BoolCase{"FALSE", '.', false},
        BoolCase{"false", '.', false},
        // Refused.
        BoolCase{"", '.', std::nullopt}, BoolCase{" ", '.', std::nullopt},
        BoolCase{"yes", '.', std::nullopt}, BoolCase{"on", '.', std::nullopt},
        BoolCase{" true", '.', std::nullopt}, BoolCase{"true ", '.', std::nullopt},
        BoolCase{"T", '.', std::nullopt}, BoolCase{"$1", '.', std::nullopt},
        BoolCase{"0x1", '.', std::nullopt}, BoolCase{"1.", '.', std::nullopt},
        BoolCase{".5", '.', std::nullopt}, BoolCase{"1e", '.', std::nullopt},
        BoolCase{"1e+", '.', std::nullopt}, BoolCase{"- 1", '.', std::nullopt},
        BoolCase{"1 1", '.', std::nullopt}, BoolCase{"\t1", '.', std::nullopt}));

}  // namespace
