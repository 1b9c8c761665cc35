// When the detail pages are refilled: a drive that does not open, every change of the strip's
// selection, and the "SMART Info" page being shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "StripTestSupport.h"
#include "app/DriveDetails.h"
#include "app/DriveStrip.h"
#include "drive/pass_through.h"
#include "win32/ControlWindows.h"

using control_windows::selectItem;
using platform::TListView;

namespace strip_test {
namespace {

using ombrelis::test::AttributeRow;
using ombrelis::test::EmulatedDrive;
using ombrelis::test::RecordedRequest;
using ombrelis::test::SmartRequest;

using Refill = MainWindowTest;

TEST_F(Refill, DriveThatDoesNotOpenLeavesBothPagesAsTheyWere) {
  drives.add(0, Drive("FIRST", SomeAttributes()));
  form().ShowDriveDetails("0");
  const std::vector<Row> diskInfo = listRows(*form().DiskInfo_ListView);
  const std::vector<Row> smart = listRows(*form().SMARTInfo_ListView);
  ASSERT_EQ(diskInfo.size(), 13u);

  form().ShowDriveDetails("3");

  EXPECT_EQ(listRows(*form().DiskInfo_ListView), diskInfo);
  EXPECT_EQ(listRows(*form().SMARTInfo_ListView), smart);
  EXPECT_EQ(drives.requests().size(), 5u);  // none for the drive that is missing
}

// The model on the Disk Info page tells which drive the pages show.
std::string ShownModel(TOmbrelis_Form& form) {
  for (const Row& row : listRows(*form.DiskInfo_ListView))
    if (row.size() == 2 && row[0] == "Model number") return row[1];
  return "(none)";
}

TEST_F(Refill, EveryChangeOfSelectionGainedOrLostRefillsThePages) {
  drives.add(0, Drive("ZERO"));
  drives.add(1, Drive("ONE"));
  AddDriveRow(0, "ZERO", {30, 0, 100, 100});
  AddDriveRow(1, "ONE", {30, 0, 100, 100});
  TListView& strip = *form().HDDs_ListView;
  ASSERT_EQ(drives.opens(), 0);

  selectItem(strip, 1, true);
  EXPECT_EQ(drives.opens(), 1);
  EXPECT_EQ(ShownModel(form()), Padded("ONE", 40));

  // Row 1 loses the selection, then row 0 gains it: once for each.
  selectItem(strip, 1, false);
  selectItem(strip, 0, true);
  EXPECT_EQ(drives.opens(), 3);
  EXPECT_EQ(ShownModel(form()), Padded("ZERO", 40));

  // Losing the selection alone shows the row's drive again, as it is now.
  drives.add(0, Drive("ZERO AGAIN"));
  selectItem(strip, 0, false);
  EXPECT_EQ(drives.opens(), 4);
  EXPECT_EQ(ShownModel(form()), Padded("ZERO AGAIN", 40));
  EXPECT_EQ(drives.openHandles(), 0);
}

TEST_F(Refill, ShowingTheSmartPageUsesTheSelectedRowElseRowZero) {
  drives.add(2, Drive("TWO", SomeAttributes()));
  drives.add(3, Drive("THREE", {{0x0C, 100, 100, {}, 20}}));
  AddDriveRow(2, "TWO", {30, 0, 100, 100});
  AddDriveRow(3, "THREE", {30, 0, 100, 100});

  form().Main_PageControl->SetActivePage(form().DiskInfo_TabSheet);
  form().Main_PageControl->SetActivePage(form().SMARTInfo_TabSheet);
  EXPECT_EQ(ShownModel(form()), Padded("TWO", 40));
  EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 3);

  selectItem(*form().HDDs_ListView, 1, true);
  form().DiskInfo_ListView->Clear();
  form().SMARTInfo_TabSheetShow(form().SMARTInfo_TabSheet);
  EXPECT_EQ(ShownModel(form()), Padded("THREE", 40));
  EXPECT_EQ(listRows(*form().SMARTInfo_ListView),
            (std::vector<Row>{{"0C", "Power Cycle Count       ", "20", "100", "100", "0", "OK"}}));
}

TEST_F(Refill, ShowingTheSmartPageWithAnEmptyStripDoesNothing) {
  drives.add(0, Drive("ZERO", SomeAttributes()));
  form().ShowDriveDetails("0");
  const int opens = drives.opens();

  form().SMARTInfo_TabSheetShow(form().SMARTInfo_TabSheet);

  EXPECT_EQ(drives.opens(), opens);
  EXPECT_EQ(form().DiskInfo_ListView->ItemCount(), 13);
  EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 3);
}

// A driver may report a refused command as done, with no data or with an error in the answer's
// status: the pages then show what a failed request gives, never what drive 0 left behind.
TEST_F(Refill, DriveAnsweringWithoutItsDataShowsNothingOfAnotherDrive) {
  using ombrelis::test::PartialAnswer;
  const struct {
    const char* name;
    PartialAnswer answer;
  } cases[] = {{"no byte", PartialAnswer::Nothing()},
               {"the head alone, with the driver's error", PartialAnswer::HeadWithError()},
               {"whole, with the driver's error", PartialAnswer::WholeWithError(1, 0x04)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drives.add(0, Drive("ZERO", SomeAttributes()));
    drives.add(1, Drive("ONE", {{0x01, 80, 80, {}, 90}})).partial = {
        {SmartRequest::Enable, c.answer},
        {SmartRequest::Identify, c.answer},
        {SmartRequest::Attributes, c.answer}};
    form().ShowDriveDetails("0");
    ASSERT_EQ(ShownModel(form()), Padded("ZERO", 40));
    ASSERT_EQ(form().SMARTInfo_ListView->ItemCount(), 3);

    form().ShowDriveDetails("1");
    EXPECT_EQ(listRows(*form().DiskInfo_ListView), std::vector<Row>{});
    EXPECT_EQ(listRows(*form().SMARTInfo_ListView), std::vector<Row>{});

    // Tables in full but thresholds without their data: the cleared thresholds, as for a
    // failed request, and the enable request's error leaves the mark out.
    drives.drive(1).partial = {{SmartRequest::Enable, c.answer},
                               {SmartRequest::Thresholds, c.answer}};
    form().ShowDriveDetails("0");
    form().ShowDriveDetails("1");
    EXPECT_EQ(listRows(*form().SMARTInfo_ListView),
              (std::vector<Row>{{"01", "Raw Read Error Rate     ", "0", "80", "80", "0", "OK"}}));
    ASSERT_GT(form().DiskInfo_ListView->ItemCount(), 0);
    const Row expectedFirst =
        c.answer.driverError != 0 ? Row{"IDE HDD 1"} : Row{"IDE HDD 1", "S.M.A.R.T supported"};
    EXPECT_EQ(listRows(*form().DiskInfo_ListView)[0], expectedFirst);
    EXPECT_EQ(ShownModel(form()), Padded("ONE", 40));
  }
}

}  // namespace
}  // namespace strip_test
