// A start-up that did not read the stored settings in full never loses them: the close leaves
// the settings file as it is unless a preference changed since, and then keeps the unread file
// whole under a name of its own, which a log line gives, before it writes the new one. A
// start-up that read the file writes it at every close, as always.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "StartupFixture.h"
#include "win32/EventLogRecorder.h"

namespace startup_test {
namespace {

// A stored file with a limit of 61 and an address, in line feeds only, so that any rewrite by
// the settings writer (which breaks lines with CR LF) shows.
std::string StoredFile(const std::string& systemLog) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Ombrelis>\n"
         "  <AutoRun>0</AutoRun>\n  <LogEvents>0</LogEvents>\n  <SystemLog>" +
         systemLog +
         "</SystemLog>\n  <DiskStatus>0</DiskStatus>\n  <Hibernation>0</Hibernation>\n"
         "  <TempWarn>0</TempWarn>\n  <Temp>61</Temp>\n"
         "  <PopupNotification>-1</PopupNotification>\n"
         "  <EmailNotification>-1</EmailNotification>\n  <EmailAddr>ops@example.org</EmailAddr>\n"
         "  <PlaySound>0</PlaySound>\n  <SoundPath>alert.wav</SoundPath>\n</Ombrelis>";
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

enum class Situation { kReadInFull, kReadmeLocked, kSettingsLocked, kValueRefused };

struct Case {
  const char* name;
  Situation situation;
  bool readInFull;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class StoredSettings : public StartupTest, public ::testing::WithParamInterface<Case> {
 protected:
  std::string config() const { return folder.path() + "\\config.xml"; }
  std::string unread() const { return config() + ".unread"; }

  // Starts in the situation; gives the stored file's bytes.
  std::string StartIn(Situation situation) {
    const std::string stored = StoredFile(situation == Situation::kValueRefused ? "yes" : "0");
    WriteFile(config(), stored);
    WriteReadme("Ombrelis read-me\r\n");
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (situation == Situation::kReadmeLocked)
      lock = CreateFileA((ExeFolder() + "readme.txt").c_str(), GENERIC_READ, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    if (situation == Situation::kSettingsLocked)
      lock = CreateFileA(config().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (situation == Situation::kReadmeLocked || situation == Situation::kSettingsLocked) {
      EXPECT_NE(lock, INVALID_HANDLE_VALUE);
    }
    Start();
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    return stored;
  }

  // The close's settings writer; gives its error, if any.
  std::string CloseError() {
    bool canClose = true;
    try {
      form().FormCloseQuery(nullptr, canClose);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  EventLogRecorder eventLog;
};

TEST_P(StoredSettings, CloseWithoutAChangeRewritesOnlyAFileThatWasRead) {
  const Case& c = GetParam();
  const std::string stored = StartIn(c.situation);
  EXPECT_EQ(dialogs.boxes.size(), c.readInFull ? 0u : 1u);
  EXPECT_EQ(CloseError(), "");
  if (c.readInFull) {
    // The writer's own bytes, with the values read.
    const std::string written = ReadBytes(config());
    EXPECT_NE(written, stored);
    EXPECT_NE(written.find("\r\n  <Temp>61</Temp>\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("<EmailAddr>ops@example.org</EmailAddr>"), std::string::npos);
  } else {
    EXPECT_EQ(ReadBytes(config()), stored);
  }
  EXPECT_FALSE(Exists(unread()));
}

TEST_P(StoredSettings, CloseAfterAChangeKeepsAFileThatWasNotReadWhole) {
  const Case& c = GetParam();
  const std::string stored = StartIn(c.situation);
  form().DiskStatus_CheckBox->SetChecked(true);  // the user's change
  EXPECT_EQ(CloseError(), "");
  const std::string written = ReadBytes(config());
  EXPECT_NE(written.find("\r\n  <DiskStatus>-1</DiskStatus>\r\n"), std::string::npos) << written;
  if (c.readInFull) {
    EXPECT_NE(written.find("<Temp>61</Temp>"), std::string::npos) << written;
    EXPECT_FALSE(Exists(unread()));
  } else {
    EXPECT_EQ(ReadBytes(unread()), stored);
    const std::string line = form().Log_Memo->Lines().back();
    EXPECT_EQ(line.substr(line.find(" * ") + 3),
              "KEPT the settings not read at start as: " + unread());
    // Every later close writes as usual.
    form().DiskStatus_CheckBox->SetChecked(false);
    EXPECT_EQ(CloseError(), "");
    EXPECT_NE(ReadBytes(config()).find("<DiskStatus>0</DiskStatus>"), std::string::npos);
    EXPECT_EQ(ReadBytes(unread()), stored);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Situations, StoredSettings,
    ::testing::Values(Case{"read_in_full", Situation::kReadInFull, true},
                      Case{"readme_locked", Situation::kReadmeLocked, false},
                      Case{"settings_locked", Situation::kSettingsLocked, false},
                      Case{"value_refused", Situation::kValueRefused, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(StoredSettings, AnEarlierUnreadFileIsKeptToo) {
  WriteFile(unread(), "an earlier unread file");
  const std::string stored = StartIn(Situation::kValueRefused);
  form().DiskStatus_CheckBox->SetChecked(true);
  EXPECT_EQ(CloseError(), "");
  EXPECT_EQ(ReadBytes(unread()), "an earlier unread file");
  EXPECT_EQ(ReadBytes(unread() + "2"), stored);
}

TEST_F(StoredSettings, AFileStillLockedAtTheCloseStaysWholeAndTheWindowOpen) {
  const std::string stored = StartIn(Situation::kSettingsLocked);
  form().DiskStatus_CheckBox->SetChecked(true);
  HANDLE lock = CreateFileA(config().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const std::string error = CloseError();
  CloseHandle(lock);
  EXPECT_EQ(error.rfind("Cannot create file \"" + unread() + "\". ", 0), 0u) << error;
  EXPECT_EQ(ReadBytes(config()), stored);
  EXPECT_FALSE(Exists(unread()));
}

}  // namespace
}  // namespace startup_test
