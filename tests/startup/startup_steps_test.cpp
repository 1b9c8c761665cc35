// Start-up's own steps: the first page, the read-me beside the executable, the drive scan, the
// details of drive 0 and the start line; and a read-me that cannot be read ending start-up.
#include <string>
#include <vector>

#include "StartupFixture.h"

namespace startup_test {
namespace {

using Lines = std::vector<std::string>;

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

TEST_F(StartupSteps, ReadmeInTheCurrentDirectoryIsNotTheOneBesideTheExecutable) {
  WriteFile(folder.path() + "\\readme.txt", "not this one\r\n");
  Start();
  EXPECT_EQ(form().readmeMemo->Lines(), Lines{});
}

TEST_F(StartupSteps, DrivesFoundNeedNotBeConsecutive) {
  drives.add(0, DriveWithTemperature("DISK ZERO", 38));
  drives.add(2, DriveWithTemperature("DISK TWO", 41));
  Start();
  EXPECT_EQ(form().DriveCount, 2);
  // Every query closes its drive again.
  EXPECT_EQ(drives.openHandles(), 0);
  EXPECT_EQ(form().HDDs_ListView->Selected(), -1);
}

TEST_F(StartupSteps, UnreadableReadmeEndsStartUp) {
  WriteReadme("locked\r\n");
  drives.add(0, DriveWithTemperature("DISK ZERO", 38));
  const std::string path = ExeFolder() + "readme.txt";
  // Held open without sharing, the file exists but cannot be opened.
  HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  Start();
  CloseHandle(lock);

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text.rfind("Cannot open file \"" + path + "\". ", 0), 0u)
      << dialogs.boxes[0].text;
  EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
  // Steps 1 and 2 stand; nothing after the read-me ran.
  EXPECT_EQ(form().Main_PageControl->ActivePage(), form().DiskInfo_TabSheet);
  EXPECT_EQ(form().readmeMemo->Lines(), Lines{});
  EXPECT_EQ(form().SMARTInfo_ListView->ColumnWidth(0), 50);  // the layout's width
  EXPECT_EQ(form().HDDs_ListView->ItemCount(), 0);
  EXPECT_EQ(form().DriveCount, 0);
  EXPECT_EQ(drives.opens(), 0);
  EXPECT_EQ(form().Log_Memo->Lines(), Lines{});
  EXPECT_EQ(form().MaxTemp, 0);
}

}  // namespace
}  // namespace startup_test
