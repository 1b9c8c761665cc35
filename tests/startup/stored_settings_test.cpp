// A start-up that did not read the stored settings in full never loses them: the close leaves
// the settings file as it is unless a preference changed since, and then keeps the unread file
// whole under a name of its own, which a log line and a message box give, before it writes
// what the Preferences page shows. A read-only stored file is never moved. A start-up that
// read the file writes it at every close, as always.
#include <windows.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "StartupFixture.h"
#include "TestFiles.h"
#include "win32/EventLogRecorder.h"
#include "win32/RefusingEdit.h"

namespace startup_test {
namespace {

using namespace std::string_literals;

// A stored file with Log Events on, a limit of 61 and an address, in line feeds only, so that
// any rewrite by the settings writer (which breaks lines with CR LF) shows.
std::string StoredFile(const std::string& systemLog, const std::string& soundPath = "alert.wav") {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Ombrelis>\n"
         "  <AutoRun>0</AutoRun>\n  <LogEvents>-1</LogEvents>\n  <SystemLog>" +
         systemLog +
         "</SystemLog>\n  <DiskStatus>0</DiskStatus>\n  <Hibernation>0</Hibernation>\n"
         "  <TempWarn>0</TempWarn>\n  <Temp>61</Temp>\n"
         "  <PopupNotification>-1</PopupNotification>\n"
         "  <EmailNotification>-1</EmailNotification>\n  <EmailAddr>ops@example.org</EmailAddr>\n"
         "  <PlaySound>0</PlaySound>\n  <SoundPath>" +
         soundPath + "</SoundPath>\n</Ombrelis>";
}

// The sound field of these tests takes no text longer than this.
constexpr std::size_t kLongestSoundPath = 260;

// The settings file the writer makes from what the Preferences page shows.
std::string PageFile(TOmbrelis_Form& f) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Ombrelis>";
  auto element = [&](const std::string& key, const std::string& text) {
    xml += "\r\n  <" + key + (text.empty() ? "/>" : ">" + text + "</" + key + ">");
  };
  auto option = [&](const std::string& key, platform::TCheckBox* box) {
    element(key, box->Checked() ? "-1" : "0");
  };
  option("AutoRun", f.AutoRun_CheckBox);
  option("LogEvents", f.LogEvents_CheckBox);
  option("SystemLog", f.SystemLogEvents_CheckBox);
  option("DiskStatus", f.DiskStatus_CheckBox);
  option("Hibernation", f.Hibernate_CheckBox);
  option("TempWarn", f.TempWarn_CheckBox);
  element("Temp", f.CritTemp_Edit->Text());
  option("PopupNotification", f.PopupNotify_CheckBox);
  option("EmailNotification", f.EmailNotify_CheckBox);
  element("EmailAddr", f.Email_Edit->Text());
  option("PlaySound", f.SndFile_CheckBox);
  element("SoundPath", f.SoundPath_Edit->Text());
  return xml + "\r\n</Ombrelis>";
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

enum class Situation {
  kReadInFull,
  kReadmeLocked,
  kSettingsLocked,
  kSettingsTooLarge,
  kValueRefused,
  kValueWithNul,
  kTextTooLong
};

struct Case {
  const char* name;
  Situation situation;
  bool readInFull;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class StoredSettingsTest : public StartupTest {
 protected:
  std::string config() const { return folder.file("config.xml"); }
  std::string unread() const { return config() + ".unread"; }

  // Starts in the situation; gives the stored file's bytes.
  std::string StartIn(Situation situation, bool readOnly = false) {
    const std::string systemLog = situation == Situation::kValueRefused   ? "yes"
                                  : situation == Situation::kValueWithNul ? "-1\0x"s
                                                                          : "0";
    const std::string stored = StoredFile(systemLog, situation == Situation::kTextTooLong
                                                         ? std::string(kLongestSoundPath + 1, 's')
                                                         : "alert.wav");
    writeFileBytes(config(), stored);
    if (readOnly) {
      EXPECT_TRUE(SetFileAttributesA(config().c_str(), FILE_ATTRIBUTE_READONLY));
    }
    // The read-me would run out of memory first.
    if (situation != Situation::kSettingsTooLarge) WriteReadme("Ombrelis read-me\r\n");
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (situation == Situation::kReadmeLocked)
      lock = CreateFileW((programFolder() + L"readme.txt").c_str(), GENERIC_READ, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    if (situation == Situation::kSettingsLocked)
      lock = CreateFileA(config().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (situation == Situation::kReadmeLocked || situation == Situation::kSettingsLocked) {
      EXPECT_NE(lock, INVALID_HANDLE_VALUE);
    }
    // Reading the whole file runs out of memory, as for a file too large.
    FaultyFileSystem tooLarge(platform::Seam<platform::IFileSystem>::get());
    tooLarge.readOutOfMemory = true;
    std::optional<ScopedSeam<platform::IFileSystem>> files;
    if (situation == Situation::kSettingsTooLarge) files.emplace(tooLarge);
    Start([&](TOmbrelis_Form& f) {
      refusingEdit.emplace(f.SoundPath_Edit->Handle(), kLongestSoundPath);
      EXPECT_TRUE(refusingEdit->installed());
    });
    files.reset();
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    if (situation == Situation::kSettingsTooLarge) {
      EXPECT_EQ(dialogs.boxes.at(0).text.rfind("Cannot open file \"" + config() + "\". ", 0), 0u);
      EXPECT_EQ(dialogs.boxes.at(0).text.find("bad_alloc"), std::string::npos);
    }
    if (situation == Situation::kValueWithNul) {
      EXPECT_EQ(dialogs.boxes.at(0).text, "Cannot read file \"" + config() +
                                              "\". The stored SystemLog value holds a NUL byte.");
    }
    if (situation == Situation::kTextTooLong) {
      EXPECT_EQ(refusingEdit->refused(), 1);
      EXPECT_EQ(dialogs.boxes.at(0).text, "Cannot read file \"" + config() +
                                              "\". The stored SoundPath text of " +
                                              std::to_string(kLongestSoundPath + 1) +
                                              " characters does not fit in its field.");
    }
    return stored;
  }

  // The message box of a close that kept the stored file as `kept`.
  std::string KeptMessage(const std::string& kept) const {
    return "The settings file \"" + config() +
           "\" was not read in full at start. So that nothing in it is lost, it is kept as \"" +
           kept + "\" before your changed settings are saved.";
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
  std::optional<RefusingEdit> refusingEdit;
};

class StoredSettings : public StoredSettingsTest, public ::testing::WithParamInterface<Case> {};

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
  const std::size_t boxes = dialogs.boxes.size();
  form().DiskStatus_CheckBox->SetChecked(true);  // the user's change
  EXPECT_EQ(CloseError(), "");
  const std::string written = ReadBytes(config());
  EXPECT_NE(written.find("\r\n  <DiskStatus>-1</DiskStatus>\r\n"), std::string::npos) << written;
  // What the page shows, every option and every text: never an empty limit, never an option
  // read before the failure that its box shows off.
  EXPECT_EQ(written, PageFile(form()));
  EXPECT_EQ(written.find("<Temp/>"), std::string::npos) << written;
  if (c.readInFull) {
    EXPECT_NE(written.find("<Temp>61</Temp>"), std::string::npos) << written;
    EXPECT_FALSE(Exists(unread()));
    EXPECT_EQ(dialogs.boxes.size(), boxes);
  } else {
    EXPECT_EQ(ReadBytes(unread()), stored);
    const std::string line = form().Log_Memo->Lines().back();
    EXPECT_EQ(line.substr(line.find(" * ") + 3),
              "KEPT the settings not read at start as: config.xml.unread");
    // The log page goes with the window; a box tells where the stored file went.
    ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
    EXPECT_EQ(dialogs.boxes.back().text, KeptMessage(unread()));
    EXPECT_EQ(dialogs.boxes.back().caption, "Ombrelis");
    EXPECT_EQ(dialogs.boxes.back().flags & MB_ICONERROR, 0u);
    // Every later close writes as usual.
    form().DiskStatus_CheckBox->SetChecked(false);
    EXPECT_EQ(CloseError(), "");
    EXPECT_NE(ReadBytes(config()).find("<DiskStatus>0</DiskStatus>"), std::string::npos);
    EXPECT_EQ(ReadBytes(unread()), stored);
    EXPECT_EQ(dialogs.boxes.size(), boxes + 1);
  }
}

TEST_P(StoredSettings, FieldsAreWhatThePageShows) {
  const Case& c = GetParam();
  StartIn(c.situation);
  TOmbrelis_Form& f = form();
  EXPECT_EQ(f.Temp, f.CritTemp_Edit->Text());
  EXPECT_EQ(f.EmailAddr, f.Email_Edit->Text());
  EXPECT_EQ(f.SoundPath, f.SoundPath_Edit->Text());
  EXPECT_EQ(f.LogEvents, f.LogEvents_CheckBox->Checked());
  EXPECT_EQ(f.PopupNotification, f.PopupNotify_CheckBox->Checked());
  EXPECT_EQ(f.EmailNotification, f.EmailNotify_CheckBox->Checked());
  // The alert limit is set only by a read in full.
  EXPECT_EQ(f.MaxTemp, c.readInFull ? 61 : 0);
}

// A read-only stored file is never moved or replaced. One that start-up did not read: a close
// without a change writes nothing; after a change the close refuses as for any read-only
// settings file (as one that was read refuses at every close), until it is writable again.
TEST_P(StoredSettings, ReadOnlyFileIsNeverMoved) {
  const Case& c = GetParam();
  const std::string stored = StartIn(c.situation, /*readOnly=*/true);
  const std::string refusal = "Cannot create file \"" + config() + "\". ";
  const std::size_t boxes = dialogs.boxes.size();
  const std::string unchanged = CloseError();
  if (c.readInFull) {
    EXPECT_EQ(unchanged.rfind(refusal, 0), 0u) << unchanged;
  } else {
    EXPECT_EQ(unchanged, "");
  }
  form().DiskStatus_CheckBox->SetChecked(true);
  const std::string error = CloseError();
  EXPECT_EQ(error.rfind(refusal, 0), 0u) << error;
  EXPECT_GT(error.size(), refusal.size());
  EXPECT_EQ(ReadBytes(config()), stored);
  EXPECT_TRUE(GetFileAttributesA(config().c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(Exists(unread()));
  EXPECT_EQ(dialogs.boxes.size(), boxes);

  ASSERT_TRUE(SetFileAttributesA(config().c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(CloseError(), "");
  EXPECT_EQ(ReadBytes(config()), PageFile(form()));
  if (c.readInFull) {
    EXPECT_FALSE(Exists(unread()));
  } else {
    EXPECT_EQ(ReadBytes(unread()), stored);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Situations, StoredSettings,
    ::testing::Values(Case{"read_in_full", Situation::kReadInFull, true},
                      Case{"readme_locked", Situation::kReadmeLocked, false},
                      Case{"settings_locked", Situation::kSettingsLocked, false},
                      Case{"settings_too_large", Situation::kSettingsTooLarge, false},
                      Case{"value_refused", Situation::kValueRefused, false},
                      Case{"value_with_nul", Situation::kValueWithNul, false},
                      Case{"text_too_long", Situation::kTextTooLong, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(StoredSettings, AnEarlierUnreadFileIsKeptToo) {
  writeFileBytes(unread(), "an earlier unread file");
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
  // The file that could not be moved, where it was to go, and why.
  const std::string prefix = "Cannot move file \"" + config() + "\" to \"" + unread() + "\". ";
  EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
  EXPECT_GT(error.size(), prefix.size());
  EXPECT_EQ(ReadBytes(config()), stored);
  EXPECT_FALSE(Exists(unread()));
  EXPECT_EQ(dialogs.boxes.size(), 1u);  // the start's error only
}

// Whatever holds the names ".unread", ".unread2", ..., file or folder, the close steps past it
// to the first free name and leaves what it found as it was.
enum class Holder { kFile, kReadOnlyFile, kFolder };

struct TakenNames {
  const char* name;
  std::vector<std::pair<std::string, Holder>> taken;  // the suffix after ".unread", what holds it
  std::string free;
};

void PrintTo(const TakenNames& t, std::ostream* os) {
  *os << t.name;
}

class UnreadNames : public StoredSettingsTest, public ::testing::WithParamInterface<TakenNames> {};

TEST_P(UnreadNames, AreSteppedPast) {
  const TakenNames& t = GetParam();
  for (const auto& [suffix, holder] : t.taken) {
    const std::string path = unread() + suffix;
    if (holder == Holder::kFolder) {
      ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
      writeFileBytes(path + "\\inside.txt", "inside " + suffix);
    } else {
      writeFileBytes(path, "file " + suffix);
    }
    if (holder == Holder::kReadOnlyFile) {
      ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    }
  }
  const std::string stored = StartIn(Situation::kValueRefused);
  form().DiskStatus_CheckBox->SetChecked(true);
  EXPECT_EQ(CloseError(), "");
  EXPECT_EQ(ReadBytes(unread() + t.free), stored);
  EXPECT_EQ(dialogs.boxes.back().text, KeptMessage(unread() + t.free));
  const std::string line = form().Log_Memo->Lines().back();
  EXPECT_EQ(line.substr(line.find(" * ") + 3),
            "KEPT the settings not read at start as: config.xml.unread" + t.free);
  EXPECT_EQ(ReadBytes(config()), PageFile(form()));
  for (const auto& [suffix, holder] : t.taken) {
    const std::string path = unread() + suffix;
    if (holder == Holder::kFolder) {
      EXPECT_EQ(ReadBytes(path + "\\inside.txt"), "inside " + suffix);
    } else {
      EXPECT_EQ(ReadBytes(path), "file " + suffix);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Holders, UnreadNames,
    ::testing::Values(
        TakenNames{"folder", {{"", Holder::kFolder}}, "2"},
        TakenNames{"read_only_file", {{"", Holder::kReadOnlyFile}}, "2"},
        TakenNames{"file_then_folder", {{"", Holder::kFile}, {"2", Holder::kFolder}}, "3"},
        TakenNames{"folders_and_a_read_only_file",
                   {{"", Holder::kFolder}, {"2", Holder::kFolder}, {"3", Holder::kReadOnlyFile}},
                   "4"},
        TakenNames{"a_gap", {{"", Holder::kFolder}, {"3", Holder::kFile}}, "2"}),
    [](const ::testing::TestParamInfo<TakenNames>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace startup_test
