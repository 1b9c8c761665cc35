// Start-up's own steps: the first page, the read-me beside the executable, the drive scan, the
// details of drive 0 and the start line.
#include <windows.h>

#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "StartupFixture.h"
#include "TestFiles.h"
#include "platform/SystemText.h"

using platform::TListView;

namespace startup_test {
namespace {

using Lines = std::vector<std::string>;
using ombrelis::test::EmulatedDriveSet;

std::string Padded(const std::string& text, std::size_t length) {
  return text + std::string(length - text.size(), ' ');
}

class StartupSteps : public StartupTest {};

TEST_F(StartupSteps, SelectsTheDiskInfoPage) {
  Start();
  EXPECT_EQ(form().Main_PageControl->ActivePage(), form().DiskInfo_TabSheet);
  EXPECT_EQ(form().Main_PageControl->TabIndex(), 0);
}

struct ReadmeCase {
  const char* name;
  const char* bytes;  // nullptr: no read-me
  Lines lines;
};

const ReadmeCase kReadmes[] = {
    {"none", nullptr, {}},
    {"empty", "", {}},
    {"crlf", "Ombrelis\r\n\r\nWatches disks.\r\n", {"Ombrelis", "", "Watches disks."}},
    {"lf_without_last_break", "one\ntwo", {"one", "two"}},
    {"lone_cr_and_mixed", "a\rb\r\n\nc\r", {"a", "b", "", "c"}},
};

class ReadmeOnTheAboutPage : public StartupTest,
                             public ::testing::WithParamInterface<ReadmeCase> {};

TEST_P(ReadmeOnTheAboutPage, LinesOfTheFileBesideTheExecutable) {
  const ReadmeCase& c = GetParam();
  if (c.bytes) WriteReadme(c.bytes);
  Start();
  EXPECT_EQ(form().readmeMemo->Lines(), c.lines);
  EXPECT_TRUE(dialogs.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ReadmeOnTheAboutPage, ::testing::ValuesIn(kReadmes),
                         [](const ::testing::TestParamInfo<ReadmeCase>& info) {
                           return std::string(info.param.name);
                         });

// A read-me too large for the memory is a read-me that cannot be read, said in words and named.
TEST_F(StartupSteps, ReadmeTooLargeForTheMemoryNamesTheFile) {
  WriteReadme("Ombrelis read-me\r\n");
  FaultyFileSystem tooLarge(realFiles());
  tooLarge.readOutOfMemory = true;
  {
    ScopedSeam<platform::IFileSystem> installed(tooLarge);
    Start();
  }
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].wideText,
            L"Cannot open file \"" + programFolder() + L"readme.txt\". " +
                platform::systemErrorWideText(ERROR_NOT_ENOUGH_MEMORY) + L".");
  EXPECT_EQ(form().readmeMemo->Lines(), Lines{});
}

TEST_F(StartupSteps, ReadmeInTheCurrentDirectoryIsNotTheOneBesideTheExecutable) {
  writeFileBytes(folder.file("readme.txt"), "not this one\r\n");
  Start();
  EXPECT_EQ(form().readmeMemo->Lines(), Lines{});
}

TEST_F(StartupSteps, DrivesFoundNeedNotBeConsecutive) {
  drives.add(0, DriveWithTemperature("DISK ZERO", 38));
  drives.add(2, DriveWithTemperature("DISK TWO", 41, 100, 100));
  Start();
  EXPECT_EQ(form().DriveCount, 2);
  TListView& strip = *form().HDDs_ListView;
  EXPECT_EQ(listRows(strip), (std::vector<Lines>{{"0", Padded("DISK ZERO", 40),
                                                  "38\xB0"
                                                  "C",
                                                  "OK"},
                                                 {"2", Padded("DISK TWO", 40),
                                                  "41\xB0"
                                                  "C",
                                                  "BAD"}}));
  EXPECT_TRUE(strip.ItemChecked(0));
  EXPECT_TRUE(strip.ItemChecked(1));
  EXPECT_EQ(strip.Selected(), -1);
  // Every query closes its drive again.
  EXPECT_EQ(drives.openHandles(), 0);
  // Drive 0's details on the two pages.
  ASSERT_GT(form().DiskInfo_ListView->ItemCount(), 0);
  EXPECT_EQ(form().DiskInfo_ListView->ItemCaption(0), "IDE HDD 0");
  EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 2);
  EXPECT_EQ(form().Log_Memo->LineCount(), 1);
}

// Drive 1's driver reports its refused requests as done, without their data: its row shows
// no model and no temperature, never drive 0's temperature or drive 0's model swapped back.
TEST_F(StartupSteps, DriveAnsweringWithoutItsDataShowsNothingOfDriveZeroInTheStrip) {
  using ombrelis::test::PartialAnswer;
  using ombrelis::test::SmartRequest;
  drives.add(0, DriveWithTemperature("DISK ZERO", 38));
  drives.add(1, DriveWithTemperature("DISK ONE", 30)).partial = {
      {SmartRequest::Identify, PartialAnswer::Nothing()},
      {SmartRequest::Attributes, PartialAnswer::HeadWithError()},
      {SmartRequest::Thresholds, PartialAnswer::Nothing()}};
  Start();
  EXPECT_EQ(listRows(*form().HDDs_ListView), (std::vector<Lines>{{"0", Padded("DISK ZERO", 40),
                                                                  "38\xB0"
                                                                  "C",
                                                                  "OK"},
                                                                 {"1", "", "N/A", "OK"}}));
}

// Each drive that opens is asked for its health summary, then its model, before the next
// drive number is tried; drive 0's details come last and find no drive 0.
TEST_F(StartupSteps, ScanAsksEachDriveInTurnThenShowsDriveZero) {
  drives.add(1, DriveWithTemperature("DISK ONE", 30));
  drives.add(3, DriveWithTemperature("DISK THREE", 31));
  Start();
  // The probe, the health summary and the model each open the drive on their own.
  EXPECT_EQ(drives.opens(), 2 * 3);
  EXPECT_EQ(drives.openHandles(), 0);
  const std::string one = EmulatedDriveSet::PathOf(1), three = EmulatedDriveSet::PathOf(3);
  std::vector<std::string> order;  // what each request asked of which drive
  for (const auto& r : drives.requests()) {
    std::uint8_t features = r.input.size() > 4 ? r.input[4] : 0;
    std::uint8_t command = r.input.size() > 10 ? r.input[10] : 0;
    if (features == 0xD0) order.push_back(r.path + " attributes");
    if (command == 0xEC && features == 0) order.push_back(r.path + " identify");
  }
  EXPECT_EQ(order, (Lines{one + " identify", one + " attributes", one + " identify",
                          three + " identify", three + " attributes", three + " identify"}));
  EXPECT_EQ(form().DriveCount, 2);
  EXPECT_EQ(listRows(*form().HDDs_ListView).size(), 2u);
  EXPECT_EQ(form().DiskInfo_ListView->ItemCount(), 0);
  EXPECT_EQ(form().SMARTInfo_ListView->ItemCount(), 0);
}

}  // namespace
}  // namespace startup_test
