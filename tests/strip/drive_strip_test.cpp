// The drive strip's rows: what each column shows for a drive's model and health summary.
#include <gtest/gtest.h>

#include "StripTestSupport.h"
#include "app/DriveStrip.h"

using app::statusText;
using app::temperatureText;
using platform::TListView;

namespace strip_test {
namespace {

using ombrelis::TTempInfo;

// The number followed at once by the degree sign (the byte 0xB0) and "C".
std::string Celsius(const char* number) {
  // The bytes are appended one at a time because in a string literal the escape "\xB0C" would be
  // read as a single hex escape that swallows the "C".
  return std::string(number) + '\xB0' + 'C';
}

// Only the exact value -9999 turns into "N/A". The values -10000 and 2805 are printed as plain
// numbers, so there is no range check.
TEST(TemperatureText, NumberWithDegreeSignOrNotAvailable) {
  const struct {
    std::int32_t temperature;
    std::string text;
  } cases[] = {
      {38, Celsius("38")},     {0, Celsius("0")}, {-5, Celsius("-5")},
      {2805, Celsius("2805")}, {-9999, "N/A"},    {-10000, Celsius("-10000")},
  };
  for (const auto& c : cases) EXPECT_EQ(temperatureText(c.temperature), c.text) << c.temperature;
}

// Equal values give "BAD" (100 against 100). A negative threshold lets a value of 0 pass.
TEST(StatusText, OkOnlyWhenValueIsAboveThreshold) {
  const struct {
    std::int32_t value, threshold;
    const char* status;
  } cases[] = {
      {100, 0, "OK"},    {101, 100, "OK"}, {100, 100, "BAD"}, {99, 100, "BAD"},
      {0, -10000, "OK"}, {0, 0, "BAD"},    {-1, 0, "BAD"},    {0, -1, "OK"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(statusText(c.value, c.threshold), c.status) << c.value << " vs " << c.threshold;
}

using DriveStrip = MainWindowTest;

// The expected status follows the second and third numbers of each info: OK when the third is
// above the second. For example, 101 over 100 gives "OK", and 100 over 100 gives "BAD". Models
// keep their blanks as given.
TEST_F(DriveStrip, AddDriveRowWritesTickedRowsOfEveryColumn) {
  const struct {
    std::int32_t drive;
    std::string model;
    TTempInfo info;
    Row row;
  } cases[] = {
      {1,
       "ST3500320NS                             ",
       {38, 0, 100, 90},
       {"1", "ST3500320NS                             ", Celsius("38"), "OK"}},
      {0, "INTEL SSD", {-9999, -10000, 0, 0}, {"0", "INTEL SSD", "N/A", "OK"}},
      {2, "", {0, 100, 100, 100}, {"2", "", Celsius("0"), "BAD"}},
      {3, "  Blanks  ", {45, 100, 101, 0}, {"3", "  Blanks  ", Celsius("45"), "OK"}},
  };
  TListView& strip = *form().HDDs_ListView;
  std::vector<Row> expected;
  for (const auto& c : cases) {
    AddDriveRow(c.drive, c.model, c.info);
    expected.push_back(c.row);
  }
  // The rows appear in call order, not sorted by drive number. Then each row must also be ticked.
  EXPECT_EQ(listRows(strip), expected);
  for (int r = 0; r < strip.ItemCount(); ++r) EXPECT_TRUE(strip.ItemChecked(r)) << r;
}

}  // namespace
}  // namespace strip_test
