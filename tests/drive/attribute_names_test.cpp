/*
 * Checks GetAttributeName, which turns an attribute number into a fixed-width label. Each number
 * in the table gives its own text, padded with blanks to 24 characters, and several numbers share
 * one text: 13 and 201, 191 and 221, 193 and 225, 194 and 231. Every other int gives "(Unknown
 * attribute)     ", from negatives and numbers above 255 up to the int limits. The first test
 * compares exact strings and their lengths. The second sweeps a range of numbers against the list
 * of named ones, so no number outside the table can slip in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "drive/smart.h"

namespace ombrelis {
namespace {

// One number and the exact text expected for it, trailing blanks included, since the test compares
// the whole string.
struct NameCase {
  std::int32_t id;
  const char* text;
};

// Every number of the table, the shared texts and a spread of numbers outside it.
const std::vector<NameCase> kNameCases = {
    {0, "No Attribute Here       "},
    {1, "Raw Read Error Rate     "},
    {2, "Throughput Performance  "},
    {3, "Spin Up Time            "},
    {4, "Start/Stop Count        "},
    {5, "Reallocated Sector Count"},
    {6, "Read Channel Margin     "},
    {7, "Seek Error Rate         "},
    {8, "Seek Time Performance   "},
    {9, "Power On Hours Count    "},
    {10, "Spin Retry Count        "},
    {11, "Calibration Retry Count "},
    {12, "Power Cycle Count       "},
    {13, "Soft Read Error Rate    "},
    {191, "G-Sense Error Rate      "},
    {192, "Power-Off Retract Cycle "},
    {193, "Load/Unload Cycle Count "},
    {194, "Temperature             "},
    {195, "ECC on the Flying Count "},
    {196, "Reallocated Event Count "},
    {197, "Current Pending Sector  "},
    {198, "Offline Uncorrectable   "},
    {199, "UDMA CRC Error Count    "},
    {200, "Write Error Count       "},
    {201, "Soft Read Error Rate    "},
    {202, "Data Address Mark Errors"},
    {203, "Run Out Cancel          "},
    {204, "Soft ECC Correction     "},
    {205, "Thermal Asperity Rate   "},
    {206, "Flying Height           "},
    {207, "Spin High Current       "},
    {208, "Spin Buzz               "},
    {209, "Offline Seek Performance"},
    {220, "Disk Shift              "},
    {221, "G-Sense Error Rate      "},
    {222, "Loaded Hours            "},
    {223, "Load/Unload Retry Count "},
    {224, "Load Friction           "},
    {225, "Load/Unload Cycle Count "},
    {226, "Load-in Time            "},
    {227, "Torque Amplification Count"},
    {228, "Power-Off Retract Count "},
    {230, "GMR Head Amplitude      "},
    {231, "Temperature             "},
    {240, "Head Flying Hours       "},
    {250, "Read Error Retry Rate   "},
    {14, "(Unknown attribute)     "},
    {190, "(Unknown attribute)     "},
    {210, "(Unknown attribute)     "},
    {219, "(Unknown attribute)     "},
    {229, "(Unknown attribute)     "},
    {232, "(Unknown attribute)     "},
    {239, "(Unknown attribute)     "},
    {241, "(Unknown attribute)     "},
    {249, "(Unknown attribute)     "},
    {251, "(Unknown attribute)     "},
    {255, "(Unknown attribute)     "},
    {-1, "(Unknown attribute)     "},
    {256, "(Unknown attribute)     "},
    {1000, "(Unknown attribute)     "},
    {-2147483647 - 1, "(Unknown attribute)     "},
    {2147483647, "(Unknown attribute)     "},
};

// Each case is traced by its number, so a failure names the id whose text or length is wrong.
TEST(AttributeNames, EveryNumberGivesItsTextWithItsBlanks) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.id);
    const std::string name = GetAttributeName(c.id);
    EXPECT_EQ(name, c.text);
    // Every text is 24 characters long except 227's, whose name alone is 26 characters; it is kept
    // whole, not cut to 24.
    EXPECT_EQ(name.size(), c.id == 227 ? 26u : 24u);
  }
  // The three names that fill 24 characters by themselves end without a blank, as does 227's.
  for (std::int32_t id : {5, 202, 209, 227}) EXPECT_NE(GetAttributeName(id).back(), ' ') << id;
  // Worked example of the padding: "Temperature" has 11 letters, and 13 blanks bring it to 24.
  EXPECT_EQ(GetAttributeName(194), std::string("Temperature") + std::string(13, ' '));
}

// Only the numbers in the table have names; any other number, however far off, falls through to
// the default text.
TEST(AttributeNames, NumbersOutsideTheTableGiveTheDefault) {
  // Must list exactly the numbers of the table; the gaps 14 to 190, 210 to 219, 229, 232 to 239,
  // 241 to 249 and 251 up are what the sweep checks.
  const std::vector<std::int32_t> named = {
      0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  191, 192,
      193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208,
      209, 220, 221, 222, 223, 224, 225, 226, 227, 228, 230, 231, 240, 250};
  // The range takes in negatives and numbers past 255, so it covers values that do not fit in a
  // byte; each gives the default text exactly when it is not in the list.
  for (std::int32_t id = -300; id <= 600; ++id) {
    const bool isNamed = std::find(named.begin(), named.end(), id) != named.end();
    EXPECT_EQ(GetAttributeName(id) == "(Unknown attribute)     ", !isNamed) << id;
  }
}

}  // namespace
}  // namespace ombrelis
