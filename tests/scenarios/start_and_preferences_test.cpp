// The first start without a settings file, and every preference changed through the window,
// kept over a close and restored by the next start.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Launcher.h"
#include "ProgramRun.h"
#include "SettingsText.h"
#include "TestFiles.h"
#include "platform/FileSystem.h"
#include "platform/SystemText.h"
#include "win32/FixedClock.h"

using platform::currentFolder;
using platform::executablePath;
using platform::TCheckBox;
using platform::TListView;

namespace scenario {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The per-user Run key. AutorunValue reads the value named "Ombrelis" under it, and
// DeleteAutorunValue removes that value.
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The autorun value, or nothing: in UTF-16, as the system keeps it.
std::wstring AutorunValue(bool* present) {
  HKEY key = nullptr;
  *present = false;
  // If the key cannot be opened, present stays false and the result is empty, so a missing key
  // looks the same to callers as a missing value.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return L"";
  // The size is given in bytes, as RegQueryValueExW counts them. The zeroed buffer ends the string
  // only if the stored data is shorter than the buffer.
  wchar_t data[MAX_PATH * 4] = {};
  DWORD size = sizeof data, type = 0;
  // A value larger than the buffer makes the query fail, so found is false and the function
  // returns as if there were no value.
  const bool found = RegQueryValueExW(key, L"Ombrelis", nullptr, &type,
                                      reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  *present = found && type == REG_SZ;
  // The data is returned even when the type is not REG_SZ, so callers must look at present as well
  // as the text.
  return found ? std::wstring(data) : L"";
}

// Does nothing if the key cannot be opened. The delete's result is ignored, so a value that is
// already gone is not an error.
void DeleteAutorunValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValueA(key, "Ombrelis");
  RegCloseKey(key);
}

// Nine boxes, in the order ChangeEveryPreference clicks them, which fixes the order of the log
// lines the scenario expects.
std::vector<TCheckBox*> OptionBoxes() {
  TOmbrelis_Form& f = ProgramRun::Form();
  return {f.AutoRun_CheckBox,     f.LogEvents_CheckBox,   f.SystemLogEvents_CheckBox,
          f.DiskStatus_CheckBox,  f.Hibernate_CheckBox,   f.TempWarn_CheckBox,
          f.PopupNotify_CheckBox, f.EmailNotify_CheckBox, f.SndFile_CheckBox};
}

// Eight lines for the nine boxes of OptionBoxes, in the same order: the system log box adds no
// line to this list.
const std::vector<std::string> kEnabledLines = {
    "ENABLED autorun",
    "ENABLED Log Events",
    "ENABLED disk status",
    "ENABLED hibernation",
    "ENABLED temperature warning",
    "ENABLED popup notification",
    "ENABLED email notification",
    "ENABLED play sound",
};

// An absolute path with a space in it. It must come back unchanged in the edit and in the settings
// file.
constexpr char kSoundFile[] = "C:\\sounds\\hot disk.wav";

// --- the program's runs ---------------------------------------------------------------------

TEST(ProgramRun, FirstStartWithoutSettings) {
  ProgramRun run;
  // Started at midnight: the log line carries the date alone, month first, whatever the region.
  FixedClock clock(MakeSystemTime(2026, 12, 17));
  // Drives 0 and 1 at 38 and 41 degrees. The strip then shows "38°C" and "41°C" in column 1.
  run.drives.add(0, DriveAt(0, 38));
  run.drives.add(1, DriveAt(1, 41));
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    EXPECT_TRUE(ProgramRun::WindowShown());
    EXPECT_EQ(f.Main_PageControl->ActivePage(), f.DiskInfo_TabSheet);
    for (TCheckBox* box : OptionBoxes()) EXPECT_FALSE(box->Checked()) << box->Name;
    EXPECT_EQ(f.CritTemp_Edit->Text(), "50");
    EXPECT_EQ(f.Email_Edit->Text(), "");
    EXPECT_EQ(f.SoundPath_Edit->Text(), "alert.wav");
    EXPECT_EQ(f.MaxTemp, 50);
    // With every box unticked, the temperature check timer is off.
    EXPECT_FALSE(f.CheckTemp_Timer->Enabled());

    TListView& strip = *f.HDDs_ListView;
    // ASSERT stops the test here, so the loop below never reads rows that do not exist.
    ASSERT_EQ(strip.ItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
      EXPECT_EQ(strip.ItemCaption(row), std::to_string(row));
      EXPECT_TRUE(strip.ItemChecked(row));
      EXPECT_EQ(strip.SubItem(row, 0), PaddedModel(row));
      EXPECT_EQ(strip.SubItem(row, 2), "OK");
    }
    // The literal is split in two because "\xB0C" would be read as a single hex escape taking in
    // the C.
    EXPECT_EQ(strip.SubItem(0, 1),
              "38\xB0"
              "C");
    EXPECT_EQ(strip.SubItem(1, 1),
              "41\xB0"
              "C");
    EXPECT_EQ(strip.Selected(), -1);

    // Drive 0's details on the two pages.
    bool modelShown = false;
    // Any row of the details list may carry the model text; no fixed row is assumed.
    for (int row = 0; row < f.DiskInfo_ListView->ItemCount(); ++row)
      modelShown |=
          f.DiskInfo_ListView->SubItem(row, 0).find("OMBRELIS DISK 0") != std::string::npos;
    EXPECT_TRUE(modelShown);
    EXPECT_EQ(f.SMARTInfo_ListView->ItemCount(), 3);
    // The read-me beside the program on the About page.
    EXPECT_EQ(f.readmeMemo->Text(), "Ombrelis read-me\r\nSecond line\r\n");

    EXPECT_THAT(f.Log_Memo->Lines(), ElementsAre("12/17/2026 * Ombrelis Started !"));
    // ASSERT guards the index on the next line.
    ASSERT_EQ(run.eventLog.entryTexts().size(), 1u);
    EXPECT_EQ(run.eventLog.entryTexts()[0], "12/17/2026 * Ombrelis Started !");
    EXPECT_TRUE(run.dialogs.boxes.empty());
  });
  // Close is a separate step, so every check above runs while the window is still open. The
  // scenario reads the settings file written at close.
  run.Do([] { ProgramRun::Close(); });
  run.Run();
}

// Writes the settings file that PreferencesRestored then reads in the same scratch folder.
TEST(ProgramRun, ChangeEveryPreference) {
  ProgramRun run;
  run.drives.add(0, DriveAt(0, 38));
  run.drives.add(1, DriveAt(1, 41));
  run.Do([] { ProgramRun::ChooseTab("Preferences"); });
  run.Do([] {
    EXPECT_EQ(ProgramRun::Form().Main_PageControl->ActivePage(),
              ProgramRun::Form().Preferences_TabSheet);
    // Every box starts unticked, so one click on each ticks all nine.
    for (TCheckBox* box : OptionBoxes()) ProgramRun::Click(box);
  });
  run.Do([] {
    TOmbrelis_Form& f = ProgramRun::Form();
    for (TCheckBox* box : OptionBoxes()) EXPECT_TRUE(box->Checked()) << box->Name;
    EXPECT_TRUE(f.CheckTemp_Timer->Enabled());
    bool present = false;
    // The Run value is the executable path in double quotes, compared in UTF-16.
    EXPECT_EQ(AutorunValue(&present), L"\"" + executablePath() + L"\"");
    EXPECT_TRUE(present);
    ProgramRun::Enter(f.CritTemp_Edit, "65");
  });
  run.Do([] { ProgramRun::Enter(ProgramRun::Form().Email_Edit, "ops@example.org"); });
  run.Do([] { ProgramRun::Enter(ProgramRun::Form().SoundPath_Edit, kSoundFile); });
  // Gives the limit edit the focus again, leaving the sound path edit, the last one entered,
  // before the checks.
  run.Do([] { ProgramRun::ClickInto(ProgramRun::Form().CritTemp_Edit); });
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    EXPECT_EQ(f.MaxTemp, 65);
    // Expected order: the start line, then one ENABLED line per ticked box, then the three changes
    // in the order they were entered. The limit line ends at the degree sign, with no C.
    std::vector<std::string> expected = {"Ombrelis Started !"};
    expected.insert(expected.end(), kEnabledLines.begin(), kEnabledLines.end());
    expected.push_back("CHANGED max temperature: 65\xB0");
    expected.push_back("CHANGED email address to: ops@example.org");
    expected.push_back(std::string("CHANGED sound file to: ") + kSoundFile);
    EXPECT_THAT(ProgramRun::LogMessages(), ElementsAreArray(expected));
    EXPECT_TRUE(run.dialogs.boxes.empty());
    ProgramRun::Close();
  });
  run.Run();
}

TEST(ProgramRun, PreferencesRestored) {
  ProgramRun run;
  run.drives.add(0, DriveAt(0, 38));
  run.drives.add(1, DriveAt(1, 41));
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    for (TCheckBox* box : OptionBoxes()) EXPECT_TRUE(box->Checked()) << box->Name;
    EXPECT_EQ(f.CritTemp_Edit->Text(), "65");
    EXPECT_EQ(f.Email_Edit->Text(), "ops@example.org");
    EXPECT_EQ(f.SoundPath_Edit->Text(), kSoundFile);
    EXPECT_EQ(f.MaxTemp, 65);
    EXPECT_TRUE(f.CheckTemp_Timer->Enabled());
    // At this start the restored option lines come before the start line, the reverse of
    // ChangeEveryPreference.
    std::vector<std::string> expected = kEnabledLines;
    expected.push_back("Ombrelis Started !");
    EXPECT_THAT(ProgramRun::LogMessages(), ElementsAreArray(expected));
    // The option lines come before the event source is registered: only the start line
    // reaches the event log.
    ASSERT_EQ(run.eventLog.entryTexts().size(), 1u);
    // No clock is fixed in this run, so only the message part of the entry is compared.
    EXPECT_EQ(MessageOf(run.eventLog.entryTexts()[0]), "Ombrelis Started !");
    // The stored autorun wrote the Run value again (the test removed it before this start).
    bool present = false;
    EXPECT_EQ(AutorunValue(&present), L"\"" + executablePath() + L"\"");
    EXPECT_TRUE(present);

    ProgramRun::ChooseTab("Preferences");
  });
  // Unticking autorun must remove the Run value and log "DISABLED autorun". The scenario then
  // expects AutoRun false in the file.
  run.Do([] { ProgramRun::Click(ProgramRun::Form().AutoRun_CheckBox); });
  run.Do([] {
    // present starts as true, so the check below shows that AutorunValue really found nothing.
    bool present = true;
    AutorunValue(&present);
    EXPECT_FALSE(present);
    EXPECT_EQ(ProgramRun::LogMessages().back(), "DISABLED autorun");
    ProgramRun::Close();
  });
  run.Run();
}

// The file dialogs leave the process in the folders the user went to; the program still keeps
// its settings file, and finds a relative sound file, in the folder it started in.
struct OtherFolders {
  // Read when the struct is built, before any dialog runs, so start is the folder the run began
  // in. The three subfolders are created by the scenario beforehand.
  std::string start = codePageText(currentFolder());
  std::string sounds = start + "\\sounds";
  std::string logs = start + "\\logs";
  std::string elsewhere = start + "\\elsewhere";
};

TEST(ProgramRun, DialogsGoToOtherFolders) {
  ProgramRun run;
  const OtherFolders at;
  run.drives.add(0, DriveAt(0, 60));
  run.Do([] { ProgramRun::ChooseTab("Preferences"); });
  run.Do([&] {
    // Each answer is a chosen file and the folder the dialog leaves current. It is queued before
    // the click, so the dialog that the click opens finds it.
    run.dialogs.fileAnswers.push_back({at.sounds + "\\bell.wav", at.sounds});
    ProgramRun::Click(ProgramRun::Form().SndBrowse_Button);
  });
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    EXPECT_EQ(f.SoundPath_Edit->Text(), at.sounds + "\\bell.wav");
    EXPECT_EQ(codePageText(currentFolder()), at.sounds);
    // With both boxes ticked, a timer tick plays the sound: the drive's 60 degrees is above the
    // default limit of 50.
    ProgramRun::Click(f.SndFile_CheckBox);
    ProgramRun::Click(f.TempWarn_CheckBox);
  });
  run.Do([&] {
    ProgramRun::Tick(ProgramRun::Form().CheckTemp_Timer);
    EXPECT_THAT(run.sound.commands, ElementsAre("Play \"" + at.sounds + "\\bell.wav\""));
    ProgramRun::ChooseTab("Log");
  });
  run.Do([&] {
    run.dialogs.fileAnswers.push_back({at.logs + "\\saved.txt", at.logs});
    ProgramRun::Click(ProgramRun::Form().Save_Button);
  });
  run.Do([&] {
    // The saved file must match the log page's text byte for byte.
    EXPECT_EQ(readFileBytes(at.logs + "\\saved.txt"), ProgramRun::Form().Log_Memo->Text());
    ProgramRun::ChooseTab("Preferences");
  });
  run.Do([&] {
    // Cancelled after going to yet another folder.
    run.dialogs.fileAnswers.push_back({"", at.elsewhere});
    ProgramRun::Click(ProgramRun::Form().SndBrowse_Button);
  });
  run.Do([&] {
    EXPECT_EQ(ProgramRun::Form().SoundPath_Edit->Text(), at.sounds + "\\bell.wav");
    EXPECT_EQ(codePageText(currentFolder()), at.elsewhere);
    // Three dialogs in all: two sound browses and one save.
    EXPECT_EQ(run.dialogs.fileDialogs.size(), 3u);
    EXPECT_TRUE(run.dialogs.boxes.empty());
    ProgramRun::Close();
  });
  run.Run();
}

// Runs on the settings file left by DialogsGoToOtherFolders, with bell.wav and both boxes already
// ticked.
TEST(ProgramRun, RelativeSoundAfterTheDialogs) {
  ProgramRun run;
  const OtherFolders at;
  run.drives.add(0, DriveAt(0, 60));
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    EXPECT_TRUE(f.SndFile_CheckBox->Checked());
    EXPECT_TRUE(f.TempWarn_CheckBox->Checked());
    EXPECT_EQ(f.SoundPath_Edit->Text(), at.sounds + "\\bell.wav");
    ProgramRun::ChooseTab("Preferences");
  });
  run.Do([] { ProgramRun::Enter(ProgramRun::Form().SoundPath_Edit, "alert.wav"); });
  run.Do([&] {
    // Away from the start folder again: a dialog cancelled in another folder.
    run.dialogs.fileAnswers.push_back({"", at.elsewhere});
    ProgramRun::Click(ProgramRun::Form().SndBrowse_Button);
  });
  run.Do([&] {
    EXPECT_EQ(codePageText(currentFolder()), at.elsewhere);
    ProgramRun::Tick(ProgramRun::Form().CheckTemp_Timer);
    // The current folder is elsewhere, yet the relative "alert.wav" resolves against the start
    // folder, where the scenario put it.
    EXPECT_THAT(run.sound.commands, ElementsAre("Play \"" + at.start + "\\alert.wav\""));
    ProgramRun::Close();
  });
  run.Run();
}

// --- the scenarios --------------------------------------------------------------------------

TEST(Scenario, FirstStartWithoutSettingsListsTheDrivesAndWritesTheDefaultsAtClose) {
  ScratchFolder folder("scenario");
  // The read-me goes beside the program, not in the scratch folder.
  const std::wstring readme = programFolder() + L"readme.txt";
  writeFileBytes(readme, "Ombrelis read-me\r\nSecond line\r\n");
  const int result = RunProgram("FirstStartWithoutSettings", folder);
  // Deleted before the ASSERT, since a failing ASSERT returns at once and would leave the file
  // behind.
  DeleteFileW(readme.c_str());
  ASSERT_EQ(result, 0);
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText({}));
}

TEST(Scenario, EveryPreferenceChangedIsRestoredByTheNextStart) {
  ScratchFolder folder("scenario");
  // ASSERT, because the second run depends on the settings file this one writes.
  ASSERT_EQ(RunProgram("ChangeEveryPreference", folder), 0);
  StoredSettings all;
  all.AutoRun = all.LogEvents = all.SystemLog = all.DiskStatus = all.Hibernation = true;
  all.TempWarn = all.PopupNotification = all.EmailNotification = all.PlaySound = true;
  all.Temp = "65";
  all.EmailAddr = "ops@example.org";
  all.SoundPath = kSoundFile;
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText(all));

  // The next start must write the autorun value again by itself.
  DeleteAutorunValue();
  ASSERT_EQ(RunProgram("PreferencesRestored", folder), 0);
  // The second run only unticked autorun, so that is the one key expected to change.
  all.AutoRun = false;
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText(all));
}

TEST(Scenario, SettingsStayInTheStartFolderWhereverTheDialogsWent) {
  ScratchFolder folder("scenario");
  // CreateDirectoryA fails on a folder that already exists, so each subfolder must be new.
  for (const char* sub : {"sounds", "logs", "elsewhere"})
    ASSERT_TRUE(CreateDirectoryA(folder.file(sub).c_str(), nullptr));
  // Four bytes are enough for the file to exist. The playing itself goes through the recorded
  // sound commands.
  writeFileBytes(folder.file("sounds\\bell.wav"), "RIFF");
  writeFileBytes(folder.file("alert.wav"), "RIFF");

  ASSERT_EQ(RunProgram("DialogsGoToOtherFolders", folder), 0);
  StoredSettings s;
  s.TempWarn = s.PlaySound = true;
  // The file stores the full path exactly as the dialog returned it.
  s.SoundPath = folder.file("sounds\\bell.wav");
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText(s));
  EXPECT_NE(readFileBytes(folder.file("logs\\saved.txt")).find("Ombrelis Started !"),
            std::string::npos);
  // No settings file may appear in any folder the dialogs went to; the program writes only the one
  // in the start folder.
  for (const char* sub : {"sounds", "logs", "elsewhere"}) {
    const std::string stray = folder.file(std::string(sub) + "\\config.xml");
    EXPECT_EQ(GetFileAttributesA(stray.c_str()), INVALID_FILE_ATTRIBUTES) << stray;
  }

  ASSERT_EQ(RunProgram("RelativeSoundAfterTheDialogs", folder), 0);
  // The relative name entered in the second run is stored as typed.
  s.SoundPath = "alert.wav";
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText(s));
  for (const char* sub : {"sounds", "logs", "elsewhere"}) {
    const std::string stray = folder.file(std::string(sub) + "\\config.xml");
    EXPECT_EQ(GetFileAttributesA(stray.c_str()), INVALID_FILE_ATTRIBUTES) << stray;
  }
}

}  // namespace
}  // namespace scenario
