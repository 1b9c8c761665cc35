// The "Disk Info" page: the rows of a drive's identify answer, with and without its enable
// answer, for a disk and for a packet device.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "StripTestSupport.h"
#include "app/DriveDetails.h"
#include "app/DriveStrip.h"
#include "drive/pass_through.h"

using app::isBlankName;

namespace strip_test {
namespace {

using ombrelis::test::AttributeRow;
using ombrelis::test::EmulatedDrive;
using ombrelis::test::RecordedRequest;
using ombrelis::test::SmartRequest;

// kModel and kSerial are padded to the 40- and 20-character identify fields.
const std::string kModel = Padded("WDC WD2500JS-75NCB3", 40);
const std::string kFirmware = "10.02E04";
const std::string kSerial = Padded("WD-WCANK1234567", 20);

using DiskInfoPage = MainWindowTest;

TEST_F(DiskInfoPage, IdentifyDeviceRowsWithAndWithoutTheEnableAnswer) {
  const struct {
    int drive;
    bool enableFails;
    const char* driveHead;
  } cases[] = {
      {0, false, "160"}, {1, false, "176"}, {1, true, "176"}, {2, false, "160"}, {3, false, "176"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "drive " << c.drive << (c.enableFails ? ", enable fails" : ""));
    EmulatedDrive& drive = drives.add(
        c.drive, Drive("WDC WD2500JS-75NCB3", SomeAttributes(), "WD-WCANK1234567", kFirmware));
    if (c.enableFails) drive.failing.insert(SmartRequest::Enable);

    form().ShowDriveDetails(std::to_string(c.drive));

    Row first{"IDE HDD " + std::to_string(c.drive)};
    // Only the enable answer adds the second column of the first row.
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
    EXPECT_EQ(listRows(*form().DiskInfo_ListView), expected);
    EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 3);
  }
  // All handles opened over the five cases must be closed again.
  EXPECT_EQ(drives.openHandles(), 0);
}

TEST_F(DiskInfoPage, PacketDeviceGivesFourRows) {
  EmulatedDrive drive = Drive("HL-DT-ST DVDRAM", {}, "K1234", "1.00");
  // A packet device yields only its device number and its three identify strings.
  drive.atapi = true;
  drives.add(1, drive);

  form().ShowDriveDetails("1");

  const std::vector<Row> expected = {
      {"ATAPI device", "1"},
      {"Model number", Padded("HL-DT-ST DVDRAM", 40)},
      {"Firmware rev", "1.00    "},
      {"Serial number", Padded("K1234", 20)},
  };
  EXPECT_EQ(listRows(*form().DiskInfo_ListView), expected);
}

TEST_F(DiskInfoPage, AllZeroSerialNumberGivesAnEmptyValue) {
  EmulatedDrive drive = Drive("MODEL");
  // Bytes 20 to 39 hold the serial field; when they are all zero, the page shows an empty value.
  std::fill_n(drive.identify.begin() + 20, 20, 0);
  drives.add(0, drive);

  form().ShowDriveDetails("0");

  const std::vector<Row> rows = listRows(*form().DiskInfo_ListView);
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[12], (Row{"Serial number", ""}));
  EXPECT_EQ(rows[10], (Row{"Model number", Padded("MODEL", 40)}));
  // The strings stay in reading order in the shared identify buffer.
  const ombrelis::TIdentifyBlock& block = ombrelis::IdentifyBuffer.bBuffer;
  // Model and firmware keep their full padded widths in the buffer, 40 and 8 characters.
  EXPECT_EQ(std::string(block.ModelNumber, 40), Padded("MODEL", 40));
  EXPECT_EQ(std::string(block.FirmwareRev, 8), Padded("FW01", 8));
}

TEST_F(DiskInfoPage, ModelWithoutZeroByteKeepsAllFortyCharactersAndAStringEndsAtItsZero) {
  EmulatedDrive drive = Drive(std::string(40, 'M'), {}, "SER", "FW");
  // 2 ^ 1 is 3 because each word's two bytes are swapped, so character 2 of the firmware, which
  // starts at byte 46, lies at byte 49.
  drive.identify[46 + (2 ^ 1)] = 0;  // the firmware's third character, in ATA byte order
  drives.add(0, drive);

  form().ShowDriveDetails("0");

  const std::vector<Row> rows = listRows(*form().DiskInfo_ListView);
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[10], (Row{"Model number", std::string(40, 'M')}));
  // The firmware stops at that zero, leaving "FW".
  EXPECT_EQ(rows[11], (Row{"Firmware rev", "FW"}));
}

TEST(AddDiskInfoRow, BlankNamesAddNothingOtherNamesAreKeptAsTheyAre) {
  EXPECT_TRUE(isBlankName(""));
  // \x01 counts as blank, along with spaces, tabs and line ends.
  EXPECT_TRUE(isBlankName(" \t\r\n\x01 "));
  EXPECT_FALSE(isBlankName(" x "));
  EXPECT_FALSE(isBlankName("\xB0"));  // a byte above 127 is no blank
}

TEST_F(DiskInfoPage, AddDiskInfoRowSkipsBlankNamesOnly) {
  // Only the first two calls, whose names are blank, add nothing.
  AddDiskInfoRow("  ", "value");
  AddDiskInfoRow("\t\x01", "value");
  AddDiskInfoRow(" Name ", "");
  AddDiskInfoRow("\xB0", " v ");
  EXPECT_EQ(listRows(*form().DiskInfo_ListView),
            (std::vector<Row>{{" Name ", ""}, {"\xB0", " v "}}));
}

}  // namespace
}  // namespace strip_test
