// Bad input met through the window: limits outside 0 to 100 and words refused with the
// message, a malformed settings file, an unreadable read-me, and a settings file that cannot
// be written at a close.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Launcher.h"
#include "ProgramRun.h"
#include "SettingsText.h"
#include "TestFiles.h"
#include "platform/Application.h"

using platform::TCheckBox;

namespace scenario {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr char kLimitMessage[] = "Error! Temp Warning must be in [0..100]";

std::string FullPath(const std::string& name) {
  char path[MAX_PATH * 4] = {};
  GetFullPathNameA(name.c_str(), sizeof path, path, nullptr);
  return path;
}

// The window as a start-up that failed early leaves it: no drive listed, no start line, every
// option unticked.
void ExpectStartUpCutShort() {
  TOmbrelis_Form& f = ProgramRun::Form();
  EXPECT_TRUE(ProgramRun::WindowShown());
  EXPECT_EQ(f.HDDs_ListView->ItemCount(), 0);
  EXPECT_EQ(f.DriveCount, 0);
  EXPECT_THAT(ProgramRun::LogMessages(), IsEmpty());
  for (TCheckBox* box : {f.AutoRun_CheckBox, f.DiskStatus_CheckBox, f.TempWarn_CheckBox})
    EXPECT_FALSE(box->Checked()) << box->Name;
}

// The lines of the limit field among the log's messages.
std::vector<std::string> LimitLines() {
  std::vector<std::string> lines;
  for (const std::string& message : ProgramRun::LogMessages())
    if (message.rfind("CHANGED max temperature: ", 0) == 0) lines.push_back(message);
  return lines;
}

void AddDrives(ProgramRun& run) {
  run.drives.add(0, DriveAt(0, 38));
  run.drives.add(1, DriveAt(1, 41));
}

// --- the program's runs ---------------------------------------------------------------------

TEST(ProgramRun, LimitsOutsideTheRangeAreRefused) {
  ProgramRun run;
  AddDrives(run);
  run.Do([] { ProgramRun::ChooseTab("Preferences"); });
  std::size_t boxesBefore = 0;
  for (const char* refused : {"101", "-1", "abc", "50.5"}) {
    run.Do([=] { ProgramRun::Enter(ProgramRun::Form().CritTemp_Edit, refused); });
    // The user moves on to the e-mail field; the limit field refuses to let go.
    run.Do([] { ProgramRun::ClickInto(ProgramRun::Form().Email_Edit); });
    run.Do([&run, &boxesBefore, refused] {
      TOmbrelis_Form& f = ProgramRun::Form();
      ASSERT_EQ(run.dialogs.boxes.size(), boxesBefore + 1) << refused;
      const FakeDialogs::Box& box = run.dialogs.boxes.back();
      EXPECT_EQ(box.text, kLimitMessage);
      EXPECT_EQ(box.caption, "Ombrelis");
      EXPECT_EQ(box.flags & 0xF, static_cast<UINT>(MB_OK));
      EXPECT_EQ(GetFocus(), f.CritTemp_Edit->Handle()) << refused;
      EXPECT_EQ(f.CritTemp_Edit->Text(), refused);
      EXPECT_EQ(f.Temp, refused);
      EXPECT_EQ(f.MaxTemp, 50) << refused;
      EXPECT_EQ(LimitLines(), std::vector<std::string>{}) << refused;
      boxesBefore = run.dialogs.boxes.size();
    });
  }
  // Both ends of the range are taken.
  for (const char* accepted : {"0", "100"}) {
    run.Do([=] { ProgramRun::Enter(ProgramRun::Form().CritTemp_Edit, accepted); });
    run.Do([] { ProgramRun::ClickInto(ProgramRun::Form().Email_Edit); });
    run.Do([&run, accepted] {
      TOmbrelis_Form& f = ProgramRun::Form();
      EXPECT_EQ(run.dialogs.boxes.size(), 4u) << accepted;
      EXPECT_EQ(GetFocus(), f.Email_Edit->Handle());
      EXPECT_EQ(f.MaxTemp, std::stoi(accepted));
      ASSERT_FALSE(LimitLines().empty()) << accepted;
      EXPECT_EQ(LimitLines().back(), std::string("CHANGED max temperature: ") + accepted + "\xB0");
    });
  }
  run.Do([] { ProgramRun::Close(); });
  run.Run();
}

TEST(ProgramRun, OptionThatIsNoTruthValue) {
  ProgramRun run;
  AddDrives(run);
  run.Do([&] {
    ASSERT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_EQ(run.dialogs.boxes[0].text, "'yes' is not a valid boolean value.");
    EXPECT_EQ(run.dialogs.boxes[0].caption, "Ombrelis");
    EXPECT_EQ(run.dialogs.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    ExpectStartUpCutShort();
    ProgramRun::Close();
  });
  run.Run();
}

TEST(ProgramRun, SettingsFileCutOff) {
  ProgramRun run;
  AddDrives(run);
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    // The keys before the cut are applied, the rest keep the window's values; nothing is said.
    EXPECT_THAT(run.dialogs.boxes, IsEmpty());
    EXPECT_TRUE(f.DiskStatus_CheckBox->Checked());
    EXPECT_EQ(f.CritTemp_Edit->Text(), "75");
    EXPECT_EQ(f.MaxTemp, 75);
    EXPECT_FALSE(f.PopupNotify_CheckBox->Checked());
    EXPECT_EQ(f.HDDs_ListView->ItemCount(), 2);
    EXPECT_THAT(ProgramRun::LogMessages(),
                ElementsAre("ENABLED disk status", "Ombrelis Started !"));
    ProgramRun::Close();
  });
  run.Run();
}

TEST(ProgramRun, UnreadableReadme) {
  ProgramRun run;
  AddDrives(run);
  run.Do([&] {
    ASSERT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_THAT(
        run.dialogs.boxes[0].text,
        StartsWith("Cannot open file \"" + codePageText(programFolder()) + "readme.txt\". "));
    EXPECT_EQ(run.dialogs.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(ProgramRun::Form().readmeMemo->Text(), "");
    ExpectStartUpCutShort();
    ProgramRun::Close();
  });
  run.Run();
}

TEST(ProgramRun, SettingsFileNotWritable) {
  ProgramRun run;
  AddDrives(run);
  std::string before;
  run.Do([&] {
    before = readFileBytes("config.xml");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(ProgramRun::Form().DiskStatus_CheckBox->Checked());
    ProgramRun::Close();
  });
  run.Do([&] {
    ASSERT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_THAT(run.dialogs.boxes[0].text,
                StartsWith("Cannot create file \"" + FullPath("config.xml") + "\". "));
    EXPECT_EQ(run.dialogs.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    // The window stays open, and the old file is whole.
    EXPECT_TRUE(ProgramRun::WindowShown());
    EXPECT_EQ(readFileBytes("config.xml"), before);
    // The user gives the file back its write access and closes again.
    SetFileAttributesA("config.xml", FILE_ATTRIBUTE_NORMAL);
    ProgramRun::Close();
  });
  run.Run();
}

// --- the scenarios --------------------------------------------------------------------------

TEST(Scenario, LimitsOutsideTheRangeAndWordsAreRefusedWithTheMessage) {
  ScratchFolder folder("scenario");
  ASSERT_EQ(RunProgram("LimitsOutsideTheRangeAreRefused", folder), 0);
  StoredSettings s;
  s.Temp = "100";
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText(s));
}

TEST(Scenario, MalformedSettingsFiles) {
  {
    ScratchFolder folder("scenario");
    StoredSettings s;
    s.DiskStatus = true;
    std::string text = SettingsText(s);
    text.replace(text.find("<TempWarn>0"), 11, "<TempWarn>yes");
    writeFileBytes(folder.file("config.xml"), text);
    ASSERT_EQ(RunProgram("OptionThatIsNoTruthValue", folder), 0);
    // The read stopped at the refused value and the user changed nothing: the close left the
    // stored file as it was.
    EXPECT_EQ(readFileBytes(folder.file("config.xml")), text);
  }
  {
    ScratchFolder folder("scenario");
    writeFileBytes(folder.file("config.xml"),
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Ombrelis>\r\n"
                   "  <DiskStatus>-1</DiskStatus>\r\n  <Temp>75</Temp>\r\n  <PopupNotification");
    ASSERT_EQ(RunProgram("SettingsFileCutOff", folder), 0);
  }
}

TEST(Scenario, UnreadableReadmeCutsStartUpShort) {
  ScratchFolder folder("scenario");
  const std::wstring readme = programFolder() + L"readme.txt";
  writeFileBytes(readme, "Ombrelis\r\n");
  // Held open without sharing, the file exists but cannot be read.
  HANDLE held = CreateFileW(readme.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const int result = RunProgram("UnreadableReadme", folder);
  CloseHandle(held);
  DeleteFileW(readme.c_str());
  EXPECT_EQ(result, 0);
}

TEST(Scenario, SettingsFileThatCannotBeWrittenKeepsTheWindowOpen) {
  ScratchFolder folder("scenario");
  StoredSettings s;
  s.DiskStatus = true;
  // Line feeds only, so that a rewrite would show.
  std::string text = SettingsText(s);
  for (std::string::size_type at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  writeFileBytes(folder.file("config.xml"), text);
  ASSERT_TRUE(SetFileAttributesA(folder.file("config.xml").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_EQ(RunProgram("SettingsFileNotWritable", folder), 0);
  // The second close, once the file could be written, wrote it.
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText(s));
}

}  // namespace
}  // namespace scenario
