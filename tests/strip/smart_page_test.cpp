// The "SMART Info" page: one row per attribute up to the first empty entry, thresholds by
// position, and what a failed request leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "StripTestSupport.h"
#include "app/DriveDetails.h"
#include "app/DriveStrip.h"
#include "drive/pass_through.h"

using app::attributeIdText;

namespace strip_test {
namespace {

using ombrelis::test::AttributeRow;
using ombrelis::test::EmulatedDrive;
using ombrelis::test::RecordedRequest;
using ombrelis::test::SmartRequest;

using ombrelis::kSmartGetVersion;
using ombrelis::kSmartRcvDriveData;
using ombrelis::kSmartSendDriveCommand;

using SmartPage = MainWindowTest;

// Each attribute lists its id, value, worst, raw bytes and threshold. On the page the threshold
// comes before the value.
TEST_F(SmartPage, RowsShowIdNameNumbersRawAndStatus) {
  drives.add(2, Drive("MODEL", {{0x09, 100, 99, {0x2C, 0x01, 7, 7, 7, 7}, 100},
                                {0xC2, 101, 98, {0x2C, 0x01}, 100},
                                {0x05, 0, 0, {0xFF, 0xFF}, 0}}));

  form().ShowDriveDetails("2");

  // The status compares value to threshold strictly. For 09, value 100 equals threshold 100, so it
  // is "BAD". For C2, 101 is above 100, so it is "OK".
  const std::vector<Row> expected = {
      {"09", "Power On Hours Count    ", "100", "100", "99", "54", "BAD"},
      {"C2", "Temperature             ", "100", "101", "98", "54", "OK"},
      {"05", "Reallocated Sector Count", "0", "0", "0", "2805", "BAD"},
  };
  EXPECT_EQ(listRows(*form().SMARTInfo_ListView), expected);
}

TEST_F(SmartPage, TheWalkEndsAtTheFirstEmptyEntry) {
  std::vector<AttributeRow> full;
  // The ids run from 1 to 30, which fills all 30 entries that a table holds, so row i must show id
  // i + 1.
  for (int i = 0; i < 30; ++i) full.push_back({static_cast<std::uint8_t>(i + 1), 100, 100, {}, 0});
  std::vector<AttributeRow> gapAtFour = full;
  // An id of 0 marks an empty entry. The walk stops there, so entries 5 to 30 are never shown even
  // though they are filled.
  gapAtFour[3].id = 0;
  std::vector<AttributeRow> gapAtOne = full;
  gapAtOne[0].id = 0;
  const struct {
    const char* name;
    std::vector<AttributeRow> attributes;
    int rows;
  } cases[] = {
      {"30 entries", full, 30}, {"fourth empty", gapAtFour, 3}, {"first empty", gapAtOne, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drives.add(0, Drive("MODEL", c.attributes));
    form().ShowDriveDetails("0");
    const std::vector<Row> rows = listRows(*form().SMARTInfo_ListView);
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    for (int i = 0; i < c.rows; ++i) EXPECT_EQ(rows[i][0], attributeIdText(i + 1));
  }
}

TEST_F(SmartPage, ThresholdsPairWithAttributesByPosition) {
  EmulatedDrive drive =
      Drive("MODEL", {{0x01, 50, 50, {}, 11}, {0x03, 50, 50, {}, 22}, {0x05, 50, 50, {}, 33}});
  // Threshold ids that match no attribute, in the reverse order.
  drive.thresholds[2] = 0x05;
  // Sector bytes 2, 14 and 26 are the id bytes of entries 0, 1 and 2, so the threshold table now
  // reads 05, EE, 01.
  drive.thresholds[14] = 0xEE;
  drive.thresholds[26] = 0x01;
  drives.add(0, drive);

  form().ShowDriveDetails("0");

  const std::vector<Row> rows = listRows(*form().SMARTInfo_ListView);
  ASSERT_EQ(rows.size(), 3u);
  // Column 2 is the threshold. The thresholds still come out as 11, 22 and 33 in attribute order,
  // so ids play no part in the pairing.
  EXPECT_EQ(rows[0][2], "11");
  EXPECT_EQ(rows[1][2], "22");
  EXPECT_EQ(rows[2][2], "33");
}

TEST_F(SmartPage, FailedThresholdRequestShowsThresholdsOfZero) {
  drives.add(0, Drive("FIRST", {{0x01, 100, 100, {}, 90}, {0x03, 100, 100, {}, 90}}));
  form().ShowDriveDetails("0");  // leaves thresholds of 90 in the shared buffer
  EmulatedDrive& second =
      drives.add(1, Drive("SECOND", {{0x01, 80, 80, {}, 90}, {0x03, 0, 0, {}, 90}}));
  // Drive 1 asks for its thresholds last, and that request fails.
  second.failing.insert(SmartRequest::Thresholds);

  form().ShowDriveDetails("1");

  // The thresholds read 0, not drive 0's 90, so the buffer was cleared. Attribute 03 then compares
  // value 0 with 0 and shows "BAD".
  const std::vector<Row> expected = {
      {"01", "Raw Read Error Rate     ", "0", "80", "80", "0", "OK"},
      {"03", "Spin Up Time            ", "0", "0", "0", "0", "BAD"},
  };
  EXPECT_EQ(listRows(*form().SMARTInfo_ListView), expected);
}

TEST_F(SmartPage, FailedAttributeRequestShowsNoRowsAndSendsNoThresholdRequest) {
  drives.add(0, Drive("FIRST", SomeAttributes()));
  form().ShowDriveDetails("0");
  ASSERT_EQ(form().SMARTInfo_ListView->ItemCount(), 3);
  drives.drive(0).failing.insert(SmartRequest::Attributes);
  // Only the second refill's requests are checked.
  drives.clearRequests();

  form().ShowDriveDetails("0");

  EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 0);
  // The identify request still succeeds, so the Disk Info page keeps its 13 rows.
  EXPECT_EQ(form().DiskInfo_ListView->ItemCount(), 13);
  for (const RecordedRequest& request : drives.requests())
    EXPECT_NE(Features(request), ombrelis::kReadThresholds);
  ASSERT_FALSE(drives.requests().empty());
  EXPECT_EQ(Features(drives.requests().back()), ombrelis::kReadAttributes);
}

TEST_F(SmartPage, RequestsGoOutInOrderWhateverTheEarlierOnesGive) {
  const struct {
    const char* name;
    std::set<SmartRequest> failing;
    int diskInfoRows;
    int smartRows;
  } cases[] = {
      {"all answer", {}, 13, 3},
      {"version query fails", {SmartRequest::Version}, 13, 3},
      {"enable and identify fail", {SmartRequest::Enable, SmartRequest::Identify}, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drives.add(1, Drive("MODEL", SomeAttributes())).failing = c.failing;
    drives.clearRequests();

    form().ShowDriveDetails("1");

    const std::vector<RecordedRequest>& sent = drives.requests();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].controlCode, kSmartGetVersion);
    EXPECT_EQ(sent[1].controlCode, kSmartSendDriveCommand);
    EXPECT_EQ(Features(sent[1]), ombrelis::kEnableSmart);
    EXPECT_EQ(sent[2].controlCode, kSmartRcvDriveData);
    EXPECT_EQ(sent[2].input.at(10), ombrelis::kIdCmd);  // the command register
    EXPECT_EQ(Features(sent[3]), ombrelis::kReadAttributes);
    EXPECT_EQ(Features(sent[4]), ombrelis::kReadThresholds);
    // Every request goes to the selected drive's device path, including requests that fail.
    for (const RecordedRequest& request : sent) EXPECT_EQ(request.path, "\\\\.\\PhysicalDrive1");
    EXPECT_EQ(form().DiskInfo_ListView->ItemCount(), c.diskInfoRows);
    EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), c.smartRows);
    // Each handle that was opened is closed again, even when requests fail.
    EXPECT_EQ(drives.openHandles(), 0);
  }
}

}  // namespace
}  // namespace strip_test
