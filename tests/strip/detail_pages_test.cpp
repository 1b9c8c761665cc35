// The "Disk Info" and "SMART Info" pages of one drive: the rows each answer gives, what each
// failed request leaves out, and when the pages are refilled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "StripTestSupport.h"
#include "app/DriveDetails.h"
#include "app/DriveStrip.h"
#include "drive/pass_through.h"

namespace strip_test {
namespace {

using ombrelis::kSmartGetVersion;
using ombrelis::kSmartRcvDriveData;
using ombrelis::kSmartSendDriveCommand;
using ombrelis::test::AttributeRow;
using ombrelis::test::EmulatedDrive;
using ombrelis::test::RecordedRequest;
using ombrelis::test::SmartRequest;

std::string Padded(const std::string& text, std::size_t length) {
  return text + std::string(length - text.size(), ' ');
}

// kModel and kSerial fill the 40- and 20-character identify fields; kFirmware already has eight
// characters, so it needs no padding.
const std::string kModel = Padded("WDC WD2500JS-75NCB3", 40);
const std::string kFirmware = "10.02E04";
const std::string kSerial = Padded("WD-WCANK1234567", 20);

std::vector<AttributeRow> SomeAttributes() {
  // Each row reads id, current value, worst value, raw bytes and threshold; the pages show the
  // threshold before the current and worst values.
  return {
      {0x01, 200, 200, {3, 0}, 51}, {0x09, 97, 97, {0x2C, 0x01}, 0}, {0xC2, 110, 98, {40, 0}, 0}};
}

// The feature register of a recorded request: which S.M.A.R.T. command it carried.
std::uint8_t Features(const RecordedRequest& request) {
  return request.input.size() > 4 ? request.input[4] : 0;
}

using DiskInfoPage = MainWindowTest;

TEST_F(DiskInfoPage, IdentifyDeviceRowsWithAndWithoutTheEnableAnswer) {
  // Drives 0 and 2 expect Drive/Head 160 and drives 1 and 3 expect 176, so the odd drives differ
  // by 16 in that register. Drive 1 runs twice, the second time with its enable request failing.
  const struct {
    int drive;
    bool enableFails;
    const char* driveHead;
  } cases[] = {
      {0, false, "160"}, {1, false, "176"}, {1, true, "176"}, {2, false, "160"}, {3, false, "176"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "drive " << c.drive << (c.enableFails ? ", enable fails" : ""));
    // Each case puts a fresh drive at its number before showing it, so each case starts from its
    // own answers.
    EmulatedDrive& drive = drives.add(
        c.drive, Drive("WDC WD2500JS-75NCB3", SomeAttributes(), "WD-WCANK1234567", kFirmware));
    if (c.enableFails) drive.failing.insert(SmartRequest::Enable);

    form().ShowDriveDetails(std::to_string(c.drive));

    Row first{"IDE HDD " + std::to_string(c.drive)};
    // Only a drive that answers the enable request gets the second column of the first row; the
    // other twelve rows are the same either way.
    if (!c.enableFails) first.push_back("S.M.A.R.T supported");
    const std::vector<Row> expected = {
        first,
        {"Cylinders", "16383"},
        {"Heads", "16"},
        {"Sectors per Track", "63"},
        {"Sector Count", "1"},
        {"Sector Number", "1"},
        {"Low order cylinder", "0"},
        {"High order cylinder", "0"},
        {"Drive/Head", c.driveHead},
        {"Actual IDE command", "236"},
        {"Model number", kModel},
        {"Firmware rev", kFirmware},
        {"Serial number", kSerial},
    };
    EXPECT_EQ(Rows(*form().DiskInfo_ListView), expected);
    // The S.M.A.R.T. page fills in the same pass, with the three rows of SomeAttributes.
    EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 3);
  }
  // Every handle opened over all five cases must be closed again.
  EXPECT_EQ(drives.openHandles(), 0);
}

TEST_F(DiskInfoPage, PacketDeviceGivesFourRows) {
  EmulatedDrive drive = Drive("HL-DT-ST DVDRAM", {}, "K1234", "1.00");
  // Marking the drive as a packet device cuts the page to the device number and the three identify
  // strings.
  drive.atapi = true;
  drives.add(1, drive);

  form().ShowDriveDetails("1");

  const std::vector<Row> expected = {
      {"ATAPI device", "1"},
      {"Model number", Padded("HL-DT-ST DVDRAM", 40)},
      {"Firmware rev", "1.00    "},
      {"Serial number", Padded("K1234", 20)},
  };
  EXPECT_EQ(Rows(*form().DiskInfo_ListView), expected);
}

TEST_F(DiskInfoPage, AllZeroSerialNumberGivesAnEmptyValue) {
  EmulatedDrive drive = Drive("MODEL");
  // Bytes 20 to 39 of the identify block are the 20-character serial field; when they are all
  // zero, the page shows an empty value rather than blanks.
  std::fill_n(drive.identify.begin() + 20, 20, 0);
  drives.add(0, drive);

  form().ShowDriveDetails("0");

  const std::vector<Row> rows = Rows(*form().DiskInfo_ListView);
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[12], (Row{"Serial number", ""}));
  EXPECT_EQ(rows[10], (Row{"Model number", Padded("MODEL", 40)}));
}

TEST_F(DiskInfoPage, ModelWithoutZeroByteKeepsAllFortyCharactersAndAStringEndsAtItsZero) {
  EmulatedDrive drive = Drive(std::string(40, 'M'), {}, "SER", "FW");
  // 2 ^ 1 is 3 because ATA strings swap the two bytes of each word, so character 2 of the
  // firmware, which starts at byte 46, sits at byte 49.
  drive.identify[46 + (2 ^ 1)] = 0;  // the firmware's third character, in ATA byte order
  drives.add(0, drive);

  form().ShowDriveDetails("0");

  const std::vector<Row> rows = Rows(*form().DiskInfo_ListView);
  ASSERT_EQ(rows.size(), 13u);
  // With no zero byte, the model runs to the full field width of 40.
  EXPECT_EQ(rows[10], (Row{"Model number", std::string(40, 'M')}));
  // The zero at the third character cuts the padded "FW" down to "FW".
  EXPECT_EQ(rows[11], (Row{"Firmware rev", "FW"}));
}

TEST(AddDiskInfoRow, BlankNamesAddNothingOtherNamesAreKeptAsTheyAre) {
  EXPECT_TRUE(isBlankName(""));
  // Control characters such as \x01 count as blank, along with spaces, tabs and line ends.
  EXPECT_TRUE(isBlankName(" \t\r\n\x01 "));
  EXPECT_FALSE(isBlankName(" x "));
  EXPECT_FALSE(isBlankName("\xB0"));  // a byte above 127 is no blank
}

TEST_F(DiskInfoPage, AddDiskInfoRowSkipsBlankNamesOnly) {
  // The two blank names add no row; the others keep their surrounding blanks and their empty or
  // padded values unchanged.
  AddDiskInfoRow("  ", "value");
  AddDiskInfoRow("\t\x01", "value");
  AddDiskInfoRow(" Name ", "");
  AddDiskInfoRow("\xB0", " v ");
  EXPECT_EQ(Rows(*form().DiskInfo_ListView), (std::vector<Row>{{" Name ", ""}, {"\xB0", " v "}}));
}

using SmartPage = MainWindowTest;

TEST_F(SmartPage, RowsShowIdNameNumbersRawAndStatus) {
  // Status reads BAD where the current value is at or below the threshold (100 against 100, 0
  // against 0), and OK where it is above (101 against 100).
  drives.add(2, Drive("MODEL", {{0x09, 100, 99, {0x2C, 0x01, 7, 7, 7, 7}, 100},
                                {0xC2, 101, 98, {0x2C, 0x01}, 100},
                                {0x05, 0, 0, {0xFF, 0xFF}, 0}}));

  form().ShowDriveDetails("2");

  const std::vector<Row> expected = {
      {"09", "Power On Hours Count    ", "100", "100", "99", "54", "BAD"},
      {"C2", "Temperature             ", "100", "101", "98", "54", "OK"},
      {"05", "Reallocated Sector Count", "0", "0", "0", "2805", "BAD"},
  };
  EXPECT_EQ(Rows(*form().SMARTInfo_ListView), expected);
}

TEST_F(SmartPage, TheWalkEndsAtTheFirstEmptyEntry) {
  std::vector<AttributeRow> full;
  // Thirty entries with ids 1 to 30; the copies below each set one id to zero so the walk ends
  // early.
  for (int i = 0; i < 30; ++i) full.push_back({static_cast<std::uint8_t>(i + 1), 100, 100, {}, 0});
  std::vector<AttributeRow> gapAtFour = full;
  // An id of 0 at the fourth entry stops the walk after three rows; at the first entry it gives no
  // rows.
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
    const std::vector<Row> rows = Rows(*form().SMARTInfo_ListView);
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    // The rows that remain are the entries before the gap, in order.
    for (int i = 0; i < c.rows; ++i) EXPECT_EQ(rows[i][0], attributeIdText(i + 1));
  }
}

TEST_F(SmartPage, ThresholdsPairWithAttributesByPosition) {
  EmulatedDrive drive =
      Drive("MODEL", {{0x01, 50, 50, {}, 11}, {0x03, 50, 50, {}, 22}, {0x05, 50, 50, {}, 33}});
  // Threshold ids that match no attribute, in the reverse order.
  drive.thresholds[2] = 0x05;
  // Threshold entries start at byte 2 and are 12 bytes apart, so indices 2, 14 and 26 are the ids
  // of the first three entries.
  drive.thresholds[14] = 0xEE;
  drive.thresholds[26] = 0x01;
  drives.add(0, drive);

  form().ShowDriveDetails("0");

  const std::vector<Row> rows = Rows(*form().SMARTInfo_ListView);
  ASSERT_EQ(rows.size(), 3u);
  // Thresholds 11, 22 and 33 still land on their own attributes, so pairing goes by entry
  // position, not by id.
  EXPECT_EQ(rows[0][2], "11");
  EXPECT_EQ(rows[1][2], "22");
  EXPECT_EQ(rows[2][2], "33");
}

TEST_F(SmartPage, FailedThresholdRequestShowsThresholdsOfZero) {
  drives.add(0, Drive("FIRST", {{0x01, 100, 100, {}, 90}, {0x03, 100, 100, {}, 90}}));
  form().ShowDriveDetails("0");  // leaves thresholds of 90 in the shared buffer
  EmulatedDrive& second =
      drives.add(1, Drive("SECOND", {{0x01, 80, 80, {}, 90}, {0x03, 0, 0, {}, 90}}));
  // Only the second drive's threshold request fails; the 90s left by the first drive must not
  // show.
  second.failing.insert(SmartRequest::Thresholds);

  form().ShowDriveDetails("1");

  const std::vector<Row> expected = {
      {"01", "Raw Read Error Rate     ", "0", "80", "80", "0", "OK"},
      {"03", "Spin Up Time            ", "0", "0", "0", "0", "BAD"},
  };
  EXPECT_EQ(Rows(*form().SMARTInfo_ListView), expected);
}

TEST_F(SmartPage, FailedAttributeRequestShowsNoRowsAndSendsNoThresholdRequest) {
  drives.add(0, Drive("FIRST", SomeAttributes()));
  form().ShowDriveDetails("0");
  ASSERT_EQ(form().SMARTInfo_ListView->ItemCount(), 3);
  // The same drive now fails its attribute request; clearing the log first leaves only the second
  // pass's requests to check.
  drives.drive(0).failing.insert(SmartRequest::Attributes);
  drives.clearRequests();

  form().ShowDriveDetails("0");

  EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 0);
  // The Disk Info page still fills, because the identify answer comes before the failing request.
  EXPECT_EQ(form().DiskInfo_ListView->ItemCount(), 13);
  for (const RecordedRequest& request : drives.requests())
    EXPECT_NE(Features(request), ombrelis::kReadThresholds);
  ASSERT_FALSE(drives.requests().empty());
  // The attribute request is the last one sent, so nothing follows it in this pass.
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
    // Every request goes to drive 1's physical drive path.
    for (const RecordedRequest& request : sent) EXPECT_EQ(request.path, "\\\\.\\PhysicalDrive1");
    EXPECT_EQ(form().DiskInfo_ListView->ItemCount(), c.diskInfoRows);
    EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), c.smartRows);
    // Each pass closes the handles it opened.
    EXPECT_EQ(drives.openHandles(), 0);
  }
}

using Refill = MainWindowTest;

TEST_F(Refill, DriveThatDoesNotOpenLeavesBothPagesAsTheyWere) {
  drives.add(0, Drive("FIRST", SomeAttributes()));
  form().ShowDriveDetails("0");
  const std::vector<Row> diskInfo = Rows(*form().DiskInfo_ListView);
  const std::vector<Row> smart = Rows(*form().SMARTInfo_ListView);
  ASSERT_EQ(diskInfo.size(), 13u);

  // Drive 3 was never added, so it cannot be opened, and both pages keep drive 0's rows.
  form().ShowDriveDetails("3");

  EXPECT_EQ(Rows(*form().DiskInfo_ListView), diskInfo);
  EXPECT_EQ(Rows(*form().SMARTInfo_ListView), smart);
  // The five requests are those of drive 0's earlier pass.
  EXPECT_EQ(drives.requests().size(), 5u);  // none for the drive that is missing
}

// The model on the Disk Info page tells which drive the pages show.
std::string ShownModel(TOmbrelis_Form& form) {
  // Only a two-column row named Model number counts; a page without one gives "(none)", which no
  // padded model equals.
  for (const Row& row : Rows(*form.DiskInfo_ListView))
    if (row.size() == 2 && row[0] == "Model number") return row[1];
  return "(none)";
}

TEST_F(Refill, EveryChangeOfSelectionGainedOrLostRefillsThePages) {
  drives.add(0, Drive("ZERO"));
  drives.add(1, Drive("ONE"));
  // The strip maps row 0 to drive 0 and row 1 to drive 1; adding the rows opens no drive, as the
  // check below requires.
  AddDriveRow(0, "ZERO", {30, 0, 100, 100});
  AddDriveRow(1, "ONE", {30, 0, 100, 100});
  TListView& strip = *form().HDDs_ListView;
  ASSERT_EQ(drives.opens(), 0);

  strip.SetItemSelected(1, true);
  EXPECT_EQ(drives.opens(), 1);
  // Selecting row 1 opens its drive once and shows its model, padded to 40 characters.
  EXPECT_EQ(ShownModel(form()), Padded("ONE", 40));

  // Row 1 loses the selection, then row 0 gains it: once for each.
  strip.SetItemSelected(1, false);
  strip.SetItemSelected(0, true);
  EXPECT_EQ(drives.opens(), 3);
  EXPECT_EQ(ShownModel(form()), Padded("ZERO", 40));

  // Losing the selection alone shows the row's drive again, as it is now.
  drives.add(0, Drive("ZERO AGAIN"));
  strip.SetItemSelected(0, false);
  EXPECT_EQ(drives.opens(), 4);
  // The refill opened drive 0 afresh, so the page shows its new model.
  EXPECT_EQ(ShownModel(form()), Padded("ZERO AGAIN", 40));
  EXPECT_EQ(drives.openHandles(), 0);
}

TEST_F(Refill, ShowingTheSmartPageUsesTheSelectedRowElseRowZero) {
  drives.add(2, Drive("TWO", SomeAttributes()));
  drives.add(3, Drive("THREE", {{0x0C, 100, 100, {}, 20}}));
  AddDriveRow(2, "TWO", {30, 0, 100, 100});
  AddDriveRow(3, "THREE", {30, 0, 100, 100});

  // Switching to Disk Info first makes the next switch a showing of the S.M.A.R.T. page; with no
  // row selected, row 0's drive 2 fills the pages.
  form().Main_PageControl->SetActivePage(form().DiskInfo_TabSheet);
  form().Main_PageControl->SetActivePage(form().SMARTInfo_TabSheet);
  EXPECT_EQ(ShownModel(form()), Padded("TWO", 40));
  EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 3);

  form().HDDs_ListView->SetItemSelected(1, true);
  // Selecting row 1 already refills the pages, so clearing Disk Info first lets the model seen
  // below come only from the direct call to the show handler.
  form().DiskInfo_ListView->Clear();
  form().SMARTInfo_TabSheetShow(form().SMARTInfo_TabSheet);
  EXPECT_EQ(ShownModel(form()), Padded("THREE", 40));
  // Threshold 20 with current and worst values of 100: above its threshold, so OK.
  EXPECT_EQ(Rows(*form().SMARTInfo_ListView),
            (std::vector<Row>{{"0C", "Power Cycle Count       ", "20", "100", "100", "0", "OK"}}));
}

TEST_F(Refill, ShowingTheSmartPageWithAnEmptyStripDoesNothing) {
  drives.add(0, Drive("ZERO", SomeAttributes()));
  // The pages are filled through ShowDriveDetails with no strip row added, so the strip stays
  // empty.
  form().ShowDriveDetails("0");
  const int opens = drives.opens();

  form().SMARTInfo_TabSheetShow(form().SMARTInfo_TabSheet);

  // With no row to use, the show handler opens no drive, and both pages keep their rows.
  EXPECT_EQ(drives.opens(), opens);
  EXPECT_EQ(form().DiskInfo_ListView->ItemCount(), 13);
  EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 3);
}

}  // namespace
}  // namespace strip_test
