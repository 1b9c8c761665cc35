/*
 * Checks GetTempInfo, GetDriveModel and DriveExists against emulated drives, each built from a
 * model string and attribute rows and then patched byte by byte. The queries share global answer
 * buffers (IdentifyBuffer, AttrBuffer, ThresholdBuffer). Many tests therefore query a good drive
 * first, then check that a failing or partly answering drive gives the failure result {-9999,
 * -10000, 0, 0} or an empty model rather than the stale answer. Every emulated set is also checked
 * for handles left open. SwapWordBytes, which turns identify fields into text order, is tested on
 * its own at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EmulatedDrive.h"
#include "drive/drive_queries.h"
#include "drive/pass_through.h"
#include "temp_info_printing.h"

namespace ombrelis {

namespace {

using test::AttributeRow;
using test::EmulatedDrive;
using test::EmulatedDriveSet;
using test::SmartRequest;

// Builds one table entry from its id, value, worst, first two raw bytes and threshold.
AttributeRow Row(std::uint8_t id, std::uint8_t value, std::uint8_t worst, std::uint8_t raw0,
                 std::uint8_t raw1, std::uint8_t threshold) {
  AttributeRow row;
  row.id = id;
  row.value = value;
  row.worst = worst;
  row.raw = {raw0, raw1, 0x77, 0x77, 0x77, 0x77};  // only the first two raw bytes count
  row.threshold = threshold;
  return row;
}

// `count` attributes that are neither empty nor the temperature, thresholds 60, 61, ...
std::vector<AttributeRow> Others(std::size_t count) {
  std::vector<AttributeRow> rows;
  for (std::size_t i = 0; i < count; ++i) {
    // Ids run 1, 2, ... so none is 0 (an empty entry) or 194 (the temperature id in these cases).
    // Each entry carries raw 50 and value 200, so a wrong hit would show in the result.
    rows.push_back(Row(std::uint8_t(1 + i), 200, 199, 50, 0, std::uint8_t(60 + i)));
  }
  return rows;
}

// Appends one entry after a list built by Others, giving the target entry a chosen position;
// Then(Others(4), ...) puts it fifth.
std::vector<AttributeRow> Then(std::vector<AttributeRow> rows, const AttributeRow& last) {
  rows.push_back(last);
  return rows;
}

using Patch = std::pair<std::size_t, std::uint8_t>;  // byte of a 512-byte sector, value

// One table case: the rows to build the drive from, the expected {temperature, threshold, value,
// worst}, and optional byte patches applied after building, first to the attribute sector and then
// to the threshold sector.
struct TempCase {
  const char* name;
  std::vector<AttributeRow> rows;
  TTempInfo expected;
  std::vector<Patch> attributePatches = {};
  std::vector<Patch> thresholdPatches = {};
};

TEST(GetTempInfo, EdgeCases) {
  // The cases trace the rule. The raw reading is raw0 + 10 × raw1, kept when it is 1 to 100 and
  // otherwise replaced by the entry's value: raw 101 and 0 + 10 × 11 = 110 give the value, while 0
  // + 10 × 10 = 100 is kept. Value and worst are copied as they are, and the threshold comes from
  // the threshold entry at the same position.
  const std::vector<TempCase> cases = {
      {"first entry, 45 degrees", {Row(194, 100, 98, 45, 0, 0)}, {45, 0, 100, 98}},
      {"fifth entry takes the fifth threshold",
       Then(Others(4), Row(194, 90, 80, 38, 0, 7)),
       {38, 7, 90, 80}},
      {"ten rule: 5 + 10 x 2", {Row(194, 100, 100, 5, 2, 0)}, {25, 0, 100, 100}},
      {"raw 0 gives the value", {Row(194, 64, 50, 0, 0, 0)}, {64, 0, 64, 50}},
      {"raw 101 gives the value", {Row(194, 65, 50, 101, 0, 0)}, {65, 0, 65, 50}},
      {"raw 0 + 10 x 11 gives the value", {Row(194, 66, 50, 0, 11, 0)}, {66, 0, 66, 50}},
      {"raw 255 + 10 x 255 gives the value", {Row(194, 67, 50, 255, 255, 0)}, {67, 0, 67, 50}},
      {"raw 100 is kept", {Row(194, 68, 50, 100, 0, 0)}, {100, 0, 68, 50}},
      {"raw 1 is kept", {Row(194, 69, 50, 1, 0, 0)}, {1, 0, 69, 50}},
      {"0 + 10 x 10 is kept", {Row(194, 70, 50, 0, 10, 0)}, {100, 0, 70, 50}},
      {"value 0 stands in as 0", {Row(194, 0, 0, 0, 0, 0)}, {0, 0, 0, 0}},
      {"thirtieth entry is found", Then(Others(29), Row(194, 91, 81, 33, 0, 12)), {33, 12, 91, 81}},
      {"an empty entry ends the walk",
       {Row(1, 100, 100, 0, 0, 6), Row(0, 77, 66, 0, 0, 0), Row(194, 100, 100, 40, 0, 0)},
       {-9999, -10000, 77, 66}},
      {"an empty first entry hides the whole table",
       {Row(0, 0, 0, 0, 0, 0), Row(194, 100, 100, 40, 0, 0)},
       {-9999, -10000, 0, 0}},
      {"thirty entries without 194 read bytes 365 and 366",
       Others(30),
       {-9999, -10000, 0x5C, 0x3D},
       {{365, 0x5C}, {366, 0x3D}, {362, 194}}},
      {"no temperature attribute, table ends", Others(3), {-9999, -10000, 0, 0}},
      {"threshold by position, ids not compared",
       Then(Others(2), Row(194, 99, 97, 30, 0, 0)),
       {30, 44, 99, 97},
       {},
       {{2 + 24, 9}, {2 + 24 + 1, 44}, {2, 194}, {3, 1}}},
      {"231 is no temperature", {Row(231, 100, 100, 40, 0, 3)}, {-9999, -10000, 0, 0}},
  };
  // When no temperature entry is found, temperature and threshold become -9999 and -10000, but
  // value and worst still come from where the walk stopped. That is the empty entry (77, 66), the
  // all-zero first entry (0, 0), or slot 30 after thirty full entries.
  for (const TempCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmulatedDriveSet drives;
    EmulatedDrive& drive = drives.add(1, EmulatedDrive::Make({"MODEL"}, c.rows));
    // Patches index the 512-byte sectors directly. After the 2-byte head, entry n starts at 2 +
    // 12n, so slot 30 starts at 362 with its value and worst at 365 and 366, and threshold entry 2
    // has its id at 26 and its threshold at 27.
    for (const Patch& p : c.attributePatches) drive.attributes.at(p.first) = p.second;
    for (const Patch& p : c.thresholdPatches) drive.thresholds.at(p.first) = p.second;
    // Filled with 1, 2, 3, 4 so that any field the query leaves unwritten fails the comparison.
    TTempInfo info{1, 2, 3, 4};
    GetTempInfo(1, info);
    EXPECT_EQ(info, c.expected);
    // Each query must close the handle it opened, whether or not it found a temperature.
    EXPECT_EQ(drives.openHandles(), 0);
  }
}

TEST(GetTempInfo, FailedRequestNeverShowsAnotherDrivesAnswer) {
  // The last set makes all five requests fail, version and enable included.
  const std::vector<std::set<SmartRequest>> failures = {
      {SmartRequest::Attributes},
      {SmartRequest::Thresholds},
      {SmartRequest::Attributes, SmartRequest::Thresholds},
      {SmartRequest::Version, SmartRequest::Enable, SmartRequest::Identify,
       SmartRequest::Attributes, SmartRequest::Thresholds}};
  for (const auto& failing : failures) {
    SCOPED_TRACE(failing.size());
    EmulatedDriveSet drives;
    // Drive 0 is queried first so the shared buffers hold a good answer that drive 1 could wrongly
    // show.
    drives.add(0, EmulatedDrive::Make({"GOOD DRIVE"}, {Row(194, 100, 100, 45, 0, 0)}));
    // Its own tables would give a temperature: only the failure may hide it.
    EmulatedDrive& bad =
        drives.add(1, EmulatedDrive::Make({"BAD DRIVE"}, {Row(194, 90, 80, 30, 0, 3)}));
    bad.failing = failing;
    TTempInfo info{};
    GetTempInfo(0, info);
    ASSERT_EQ(info, (TTempInfo{45, 0, 100, 100}));
    GetTempInfo(1, info);
    EXPECT_EQ(info, (TTempInfo{-9999, -10000, 0, 0}));
  }
}

// Answers a driver may report as done for a command the drive refused.
const std::pair<const char*, test::PartialAnswer> kNotWhole[] = {
    {"no byte", test::PartialAnswer::Nothing()},
    {"the head alone, with the driver's error", test::PartialAnswer::HeadWithError()},
    {"one byte short", test::PartialAnswer::Short(527)},
    {"whole, with the driver's error", test::PartialAnswer::WholeWithError(1, 0x04)},
};

TEST(GetTempInfo, TableAnswerThatIsNotWholeNeverShowsAnotherDrivesAnswer) {
  // Each partial answer is tried on the attribute request and then on the threshold request, with
  // the other request answering in full.
  for (const auto& [name, answer] : kNotWhole) {
    for (SmartRequest request : {SmartRequest::Attributes, SmartRequest::Thresholds}) {
      SCOPED_TRACE(testing::Message()
                   << name
                   << (request == SmartRequest::Attributes ? ", attributes" : ", thresholds"));
      EmulatedDriveSet drives;
      drives.add(0, EmulatedDrive::Make({"GOOD DRIVE"}, {Row(194, 100, 100, 45, 0, 0)}));
      drives.add(1, EmulatedDrive::Make({"BAD DRIVE"}, {Row(194, 90, 80, 30, 0, 3)})).partial = {
          {request, answer}};
      TTempInfo info{};
      GetTempInfo(0, info);
      ASSERT_EQ(info, (TTempInfo{45, 0, 100, 100}));
      GetTempInfo(1, info);
      EXPECT_EQ(info, (TTempInfo{-9999, -10000, 0, 0}));
      // The next drive that answers in full is read as before.
      GetTempInfo(0, info);
      EXPECT_EQ(info, (TTempInfo{45, 0, 100, 100}));
    }
  }
}

TEST(GetDriveModel, IdentifyAnswerThatIsNotWholeNeverShowsAnotherDrivesModel) {
  for (const auto& [name, answer] : kNotWhole) {
    SCOPED_TRACE(name);
    EmulatedDriveSet drives;
    drives.add(0, EmulatedDrive::Make({"GOOD DRIVE"}, {}));
    drives.add(1, EmulatedDrive::Make({"BAD DRIVE"}, {})).partial = {
        {SmartRequest::Identify, answer}};
    // The model field is 40 bytes padded with blanks, so "GOOD DRIVE" comes back with 30 trailing
    // blanks.
    const std::string good = "GOOD DRIVE" + std::string(30, ' ');
    EXPECT_EQ(GetDriveModel(0), good);
    // Neither drive 0's model nor that model swapped back into ATA order.
    EXPECT_EQ(GetDriveModel(1), "");
    // GetDriveModel swaps the model field of the shared identify buffer into text order in place.
    // This line checks that drive 1's query neither overwrote that buffer nor swapped it a second
    // time.
    EXPECT_EQ(std::string(IdentifyBuffer.bBuffer.ModelNumber, 40), good);
    EXPECT_EQ(GetDriveModel(0), good);
  }
}

TEST(GetTempInfo, VersionEnableOrIdentifyAnswerThatIsNotWholeChangesNothing) {
  for (const auto& [name, answer] : kNotWhole) {
    SCOPED_TRACE(name);
    EmulatedDriveSet drives;
    drives.add(2, EmulatedDrive::Make({"DRIVE"}, {Row(194, 100, 90, 37, 0, 5)})).partial = {
        {SmartRequest::Version, answer},
        {SmartRequest::Enable, answer},
        {SmartRequest::Identify, answer}};
    TTempInfo info{};
    GetTempInfo(2, info);
    EXPECT_EQ(info, (TTempInfo{37, 5, 100, 90}));
    // Five requests: version, enable, identify, attributes and thresholds, each sent once even
    // when an earlier answer was partial.
    EXPECT_EQ(drives.requests().size(), 5u);
  }
}

TEST(GetTempInfo, FailedVersionEnableOrIdentifyChangesNothing) {
  EmulatedDriveSet drives;
  drives.add(2, EmulatedDrive::Make({"DRIVE"}, {Row(194, 100, 90, 37, 0, 5)})).failing = {
      SmartRequest::Version, SmartRequest::Enable, SmartRequest::Identify};
  TTempInfo info{};
  GetTempInfo(2, info);
  EXPECT_EQ(info, (TTempInfo{37, 5, 100, 90}));
  EXPECT_EQ(drives.requests().size(), 5u);  // all four requests are sent whatever came before
}

TEST(GetDriveModel, FailedIdentifyNeverShowsAnotherDrivesModel) {
  EmulatedDriveSet drives;
  drives.add(0, EmulatedDrive::Make({"GOOD DRIVE"}, {}));
  drives.add(1, EmulatedDrive::Make({"BAD DRIVE"}, {})).failing = {SmartRequest::Identify};
  EXPECT_EQ(GetDriveModel(0), "GOOD DRIVE" + std::string(30, ' '));
  EXPECT_EQ(GetDriveModel(1), "");
  // A drive whose driver wants IDENTIFY PACKET DEVICE answers the packet command only.
  drives.add(2, EmulatedDrive::Make({"CD DRIVE"}, {})).atapi = true;
  // "CD DRIVE" is 8 characters, so 32 blanks fill the 40-byte field.
  EXPECT_EQ(GetDriveModel(2), "CD DRIVE" + std::string(32, ' '));
}

TEST(GetDriveModel, TakesTheFieldUpToItsFirstZeroByteAndLeavesItInTextOrder) {
  const std::string full = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ abc";  // 40, no zero byte
  struct Case {
    const char* name;
    int zeroAt;  // text index of a zero byte, -1 for none
    std::string expected;
  };
  const Case cases[] = {{"no zero byte", -1, full},
                        {"zero at index 10", 10, "0123456789"},
                        {"zero at index 0", 0, ""},
                        {"zero at index 39", 39, full.substr(0, 39)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmulatedDriveSet drives;
    EmulatedDrive& drive = drives.add(3, EmulatedDrive::Make({full}, {}));
    // The model field starts at byte 54 of the identify sector with each byte pair swapped, so
    // text index i is stored at byte 54 + (i ^ 1); index 10 goes to byte 65.
    if (c.zeroAt >= 0) drive.identify.at(54 + (c.zeroAt ^ 1)) = 0;
    EXPECT_EQ(GetDriveModel(3), c.expected);
    std::string inTextOrder = full;
    // After the query the shared buffer holds the field in text order with the zero byte kept,
    // which the comparison of all 40 bytes checks.
    if (c.zeroAt >= 0) inTextOrder[c.zeroAt] = '\0';
    EXPECT_EQ(std::string(IdentifyBuffer.bBuffer.ModelNumber, 40), inTextOrder);
  }
  // Trailing blanks stay.
  EmulatedDriveSet drives;
  drives.add(0, EmulatedDrive::Make({"WDC WD2500JS-75NCB3"}, {}));
  const std::string model = GetDriveModel(0);
  EXPECT_EQ(model.size(), 40u);
  // The 19-character model is padded by 21 blanks to 40.
  EXPECT_EQ(model, "WDC WD2500JS-75NCB3" + std::string(21, ' '));
}

TEST(DriveQueries, DriveThatDoesNotOpenGivesTheFailureResults) {
  EmulatedDriveSet drives;
  drives.add(0, EmulatedDrive::Make({"ONLY DRIVE"}, {Row(194, 100, 100, 45, 0, 0)}));
  TTempInfo info{};
  GetTempInfo(0, info);  // leaves drive 0's answers in the buffers
  GetDriveModel(0);
  for (std::uint8_t drive : {1, 2, 3}) {
    SCOPED_TRACE(int(drive));
    EXPECT_FALSE(DriveExists(drive));
    EXPECT_EQ(GetDriveModel(drive), "");
    GetTempInfo(drive, info);
    EXPECT_EQ(info, (TTempInfo{-9999, -10000, 0, 0}));
  }
  EXPECT_TRUE(DriveExists(0));
  EXPECT_EQ(drives.openHandles(), 0);
  // A failed open is not followed by any close that the emulator counts as bad.
  EXPECT_EQ(drives.badCloses(), 0);
}

TEST(DriveQueries, NoQueryLeavesAHandleOpen) {
  EmulatedDriveSet drives;
  drives.add(0, EmulatedDrive::Make({"A"}, {}));
  drives.add(2, EmulatedDrive::Make({"B"}, {}));
  for (int round = 0; round < 100; ++round) {
    for (std::uint8_t drive = 0; drive < 4; ++drive) {
      EXPECT_EQ(DriveExists(drive), drive == 0 || drive == 2);
    }
  }
  // Only opens that give a handle are counted: 100 rounds × the two existing drives 0 and 2 make
  // 200, and the 200 failed opens of drives 1 and 3 are left out.
  EXPECT_EQ(drives.opens(), 200);
  EXPECT_EQ(drives.openHandles(), 0);
  EXPECT_TRUE(drives.requests().empty());  // DriveExists only opens and closes

  TTempInfo info{};
  for (std::uint8_t drive = 0; drive < 4; ++drive) {
    GetTempInfo(drive, info);
    GetDriveModel(drive);
  }
  // Each of the eight queries opens its drive once, and only the four on drives 0 and 2 succeed,
  // so 200 + 4 = 204.
  EXPECT_EQ(drives.opens(), 204);
  EXPECT_EQ(drives.openHandles(), 0);
  EXPECT_EQ(drives.badCloses(), 0);
}

// Byte pairs are swapped in place, so swapping twice restores the text.
TEST(SwapWordBytes, SwapsEachPairInPlaceAndTouchesNothingElse) {
  char bytes[] = "ABCD";
  SwapWordBytes(bytes, 4);
  EXPECT_STREQ(bytes, "BADC");
  SwapWordBytes(bytes, 4);
  EXPECT_STREQ(bytes, "ABCD");

  // The lengths 8, 20 and 40 are the sizes of the firmware, serial and model fields. The "<<" and
  // ">>" guards show that no byte outside the given length moves.
  for (std::uint16_t length : {8, 20, 40}) {
    SCOPED_TRACE(length);
    std::string buffer =
        "<<" + std::string("abcdefghijklmnopqrstuvwxyz0123456789ABCD").substr(0, length) + ">>";
    std::string expected = buffer;
    for (std::size_t i = 2; i + 1 < 2u + length; i += 2) std::swap(expected[i], expected[i + 1]);
    SwapWordBytes(buffer.data() + 2, length);
    EXPECT_EQ(buffer, expected);
  }
}

}  // namespace
}  // namespace ombrelis
