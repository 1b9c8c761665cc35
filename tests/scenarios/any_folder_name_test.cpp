// Folders whose names the system's code page cannot spell: the program started in one keeps its
// settings there, plays a relative sound file from it and saves its log into it; the program
// living in one shows the read-me beside it, names itself in the Run value and the event
// source, and its mail library reads the settings file beside it.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Launcher.h"
#include "ProgramRun.h"
#include "SettingsText.h"
#include "TestFiles.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/SystemText.h"
#include "platform/portable/Paths.h"
#include "platform/portable/Text.h"
#include "win32/SmtpSink.h"

using platform::currentFolder;
using platform::executablePath;

namespace scenario {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Greek, Cyrillic and Japanese letters: no single code page holds them all.
const std::wstring kAnyScript = L"\u03A9 \u0434\u043E\u043C \u65E5\u672C";

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kEventSourceKey[] =
    "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Ombrelis";

// A REG_SZ value in UTF-16, as the system keeps it; "" when there is none.
std::wstring RegistryText(HKEY root, const char* keyName, const wchar_t* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) return L"";
  std::wstring data(32768, L'\0');
  DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t)), type = 0;
  const bool found = RegQueryValueExW(key, valueName, nullptr, &type,
                                      reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  if (!found || type != REG_SZ) return L"";
  data.resize(size / sizeof(wchar_t));
  while (!data.empty() && data.back() == L'\0') data.pop_back();
  return data;
}

void DeleteRunValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValueA(key, "Ombrelis");
  RegCloseKey(key);
}

// The text of the last log line, without its date and time.
std::string LastLogMessage() {
  const std::vector<std::string> messages = ProgramRun::LogMessages();
  return messages.empty() ? std::string() : messages.back();
}

// --- the program's runs ---------------------------------------------------------------------

TEST(ProgramRun, StartedInAFolderOfAnyName) {
  ProgramRun run;
  const std::wstring start = currentFolder();
  run.drives.add(0, DriveAt(0, 90));
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    // The stored settings were found and read, with no message.
    EXPECT_THAT(run.dialogs.boxes, IsEmpty());
    EXPECT_EQ(f.CritTemp_Edit->Text(), "84");
    EXPECT_EQ(f.MaxTemp, 84);
    EXPECT_TRUE(f.LogEvents_CheckBox->Checked());
    EXPECT_TRUE(f.SndFile_CheckBox->Checked());
    EXPECT_TRUE(f.TempWarn_CheckBox->Checked());
    EXPECT_EQ(f.startFolder, start);

    // The relative sound file from the start folder, letter for letter.
    ProgramRun::Tick(f.CheckTemp_Timer);
    EXPECT_THAT(run.sound.wideCommands, ElementsAre(L"Play \"" + start + L"\\alert.wav\""));
    ProgramRun::ChooseTab("Log");
  });
  run.Do([&] {
    run.dialogs.fileAnswers.push_back({start + L"\\saved log.txt"});
    ProgramRun::Click(ProgramRun::Form().Save_Button);
  });
  run.Do([&] {
    EXPECT_EQ(readFileBytes(start + L"\\saved log.txt"), ProgramRun::Form().Log_Memo->Text());
    EXPECT_THAT(run.dialogs.boxes, IsEmpty());
    ProgramRun::ChooseTab("Preferences");
  });
  run.Do([&] {
    // A sound file chosen in that folder: its path cannot be stored in the settings' code page.
    run.dialogs.fileAnswers.push_back({start + L"\\bell.wav"});
    ProgramRun::Click(ProgramRun::Form().SndBrowse_Button);
  });
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    ASSERT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_THAT(run.dialogs.boxes[0].wideText,
                StartsWith(L"The sound file \"" + start + L"\\bell.wav\" cannot be used:"));
    EXPECT_EQ(run.dialogs.boxes[0].flags, static_cast<UINT>(MB_OK));
    // Nothing the user had is lost.
    EXPECT_EQ(f.SoundPath_Edit->Text(), "alert.wav");
    EXPECT_EQ(f.SoundPath, "alert.wav");
    ProgramRun::Enter(f.CritTemp_Edit, "85");
  });
  run.Do([] { ProgramRun::Close(); });
  run.Run();
}

TEST(ProgramRun, ReadOnlySettingsInAFolderOfAnyName) {
  ProgramRun run;
  const std::wstring start = currentFolder();
  const std::wstring config = start + L"\\config.xml";
  run.Do([&] { ProgramRun::ChooseTab("Preferences"); });
  run.Do([&] { ProgramRun::Enter(ProgramRun::Form().CritTemp_Edit, "86"); });
  run.Do([&] { ProgramRun::Close(); });
  run.Do([&] {
    // The close says which file stopped it, letter for letter, and the window stays.
    ASSERT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_THAT(run.dialogs.boxes[0].wideText,
                StartsWith(L"Cannot create file \"" + config + L"\". "));
    EXPECT_EQ(run.dialogs.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(ProgramRun::WindowShown());
    // Writable again, the next close writes.
    EXPECT_TRUE(SetFileAttributesW(config.c_str(), FILE_ATTRIBUTE_NORMAL));
    ProgramRun::Close();
  });
  run.Run();
}

TEST(ProgramRun, LivingInAFolderOfAnyName) {
  ProgramRun run;
  const std::wstring program = executablePath();
  run.drives.add(0, DriveAt(0, 40));
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    EXPECT_NE(program.find(kAnyScript), std::wstring::npos) << platform::utf8Of(program);
    // The read-me beside the program.
    EXPECT_EQ(f.readmeMemo->Text(), "Read me beside the program\r\n");
    EXPECT_THAT(run.dialogs.boxes, IsEmpty());
    ProgramRun::ChooseTab("Preferences");
  });
  run.Do([] { ProgramRun::Click(ProgramRun::Form().AutoRun_CheckBox); });
  run.Do([&] {
    EXPECT_EQ(LastLogMessage(), "ENABLED autorun");
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kRunKey, L"Ombrelis"), L"\"" + program + L"\"");
    ProgramRun::Enter(ProgramRun::Form().Email_Edit, "ops@example.org");
  });
  run.Do([] { ProgramRun::Click(ProgramRun::Form().MailTest_Button); });
  run.Do([&] {
    // The mail library found its settings beside itself, which name the tests' relay.
    ASSERT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_EQ(run.dialogs.boxes[0].text, "The Alert! Message was sent to: ops@example.org");
    ProgramRun::Close();
  });
  run.Run();
}

// --- the scenarios --------------------------------------------------------------------------

TEST(Scenario, StartedInAFolderOfAnyNameKeepsItsSettingsThere) {
  ScratchFolder folder(L"start " + kAnyScript);
  ASSERT_FALSE(platform::codePageFromWide(folder.widePath())) << "the code page spells the name";
  StoredSettings stored;
  stored.LogEvents = true;
  stored.TempWarn = true;
  stored.Temp = "84";
  stored.PlaySound = true;
  writeFileBytes(folder.wideFile(L"config.xml"), SettingsText(stored));
  writeFileBytes(folder.wideFile(L"alert.wav"), "RIFF");

  ASSERT_EQ(RunProgram("StartedInAFolderOfAnyName", folder), 0);
  stored.Temp = "85";
  EXPECT_EQ(readFileBytes(folder.wideFile(L"config.xml")), SettingsText(stored));
  EXPECT_EQ(folderListing(folder.widePath()),
            (std::vector<std::string>{"alert.wav", "config.xml", "saved log.txt"}));

  ASSERT_TRUE(SetFileAttributesW(folder.wideFile(L"config.xml").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_EQ(RunProgram("ReadOnlySettingsInAFolderOfAnyName", folder), 0);
  stored.Temp = "86";
  EXPECT_EQ(readFileBytes(folder.wideFile(L"config.xml")), SettingsText(stored));
}

TEST(Scenario, LivingInAFolderOfAnyNameFindsWhatIsBesideIt) {
  // A copy of this program with its mail library, its settings and a read-me.
  ScratchFolder home(L"program " + kAnyScript);
  ASSERT_FALSE(platform::codePageFromWide(home.widePath())) << "the code page spells the name";
  const std::wstring program = home.wideFile(platform::fileNameOf(programPath()));
  ASSERT_TRUE(CopyFileW(programPath().c_str(), program.c_str(), TRUE));
  for (const wchar_t* name : {L"SendMail_Lib.dll", L"SendMail_Lib.ini"})
    ASSERT_TRUE(CopyFileW((programFolder() + name).c_str(), home.wideFile(name).c_str(), TRUE));
  writeFileBytes(home.wideFile(L"readme.txt"), "Read me beside the program\r\n");
  SmtpSink sink;
  PointMailRelayAt(sink.port(), home.widePath() + L"\\");
  // Made anew by this start, so that it names where the program now lives.
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEventSourceKey);
  DeleteRunValue();

  ScratchFolder start("scenario");
  const int result = RunProgramAt(program, "LivingInAFolderOfAnyName", start);
  const std::wstring runValue = RegistryText(HKEY_CURRENT_USER, kRunKey, L"Ombrelis");
  const std::wstring messageFile =
      RegistryText(HKEY_LOCAL_MACHINE, kEventSourceKey, L"EventMessageFile");
  DeleteRunValue();
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEventSourceKey);
  ASSERT_EQ(result, 0);

  EXPECT_EQ(runValue, L"\"" + program + L"\"");
  EXPECT_EQ(messageFile, program);
  sink.finish();
  ASSERT_EQ(sink.sessions.size(), 1u);
  EXPECT_THAT(sink.sessions[0].commands, ::testing::Contains("RCPT TO:<ops@example.org>"));
}

}  // namespace
}  // namespace scenario
