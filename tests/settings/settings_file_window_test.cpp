// The settings file in the real main window under Wine: what a file gives the fields and
// controls and which handlers it runs, its failures, and the file written at every close.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "SettingsWindowFixture.h"
#include "platform/SystemText.h"
#include "win32/RefusingEdit.h"

using platform::IFileSystem;
using platform::Seam;
using namespace std::string_literals;

namespace {

// ---- Reading ----

struct ReadCase {
  const char* what;
  std::optional<std::string> file;  // none: no config.xml
  std::string fields;
  std::vector<std::string> runs;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.what;
}

class SettingsRead : public SettingsWindow, public testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsRead, SetsFieldsThenControlsRunningHandlersOnlyOnChange) {
  const ReadCase& c = GetParam();
  if (c.file) writeFileBytes(folder.file("config.xml"), *c.file);
  EXPECT_EQ(loadError(), "");
  EXPECT_EQ(fields(), c.fields);
  EXPECT_EQ(controls() + " " + std::to_string(form().MaxTemp) +
                (form().CheckTemp_Timer->Enabled() ? " timer" : ""),
            fields())
      << "the controls show the fields";
  EXPECT_EQ(runs, c.runs);
  EXPECT_TRUE(dialogs.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsRead,
    testing::Values(
        ReadCase{"no file", std::nullopt, kDefaultFields, {}},
        ReadCase{"the default file", kDefaultFile, kDefaultFields, {}},
        ReadCase{"stored 50", settingsFile("<Temp>50</Temp>"), kDefaultFields, {}},
        ReadCase{"stored 75",
                 settingsFile("<Temp>75</Temp>"),
                 "0 0 0 0 0 0 [75] 0 0 [] 0 [alert.wav] 75",
                 {"CritTemp_Edit"}},
        ReadCase{"stored abc",
                 settingsFile("<Temp>abc</Temp>"),
                 "0 0 0 0 0 0 [abc] 0 0 [] 0 [alert.wav] 0",
                 {"CritTemp_Edit"}},
        ReadCase{"stored 300, low byte",
                 settingsFile("<Temp>300</Temp>"),
                 "0 0 0 0 0 0 [300] 0 0 [] 0 [alert.wav] 44",
                 {"CritTemp_Edit"}},
        ReadCase{"stored -1, low byte",
                 settingsFile("<Temp>-1</Temp>"),
                 "0 0 0 0 0 0 [-1] 0 0 [] 0 [alert.wav] 255",
                 {"CritTemp_Edit"}},
        ReadCase{"stored 150, no range test",
                 settingsFile("<Temp>150</Temp>"),
                 "0 0 0 0 0 0 [150] 0 0 [] 0 [alert.wav] 150",
                 {"CritTemp_Edit"}},
        ReadCase{"empty limit element",
                 settingsFile("<Temp/>"),
                 "0 0 0 0 0 0 [] 0 0 [] 0 [alert.wav] 0",
                 {"CritTemp_Edit"}},
        ReadCase{"limit blanks lost",
                 settingsFile("<Temp> 55 </Temp>"),
                 "0 0 0 0 0 0 [55] 0 0 [] 0 [alert.wav] 55",
                 {"CritTemp_Edit"}},
        ReadCase{"truth texts accepted",
                 settingsFile("<LogEvents>true</LogEvents><DiskStatus>TRUE</DiskStatus>"
                              "<Hibernation>1</Hibernation><PopupNotification>-1"
                              "</PopupNotification><EmailNotification>5</EmailNotification>"
                              "<PlaySound>0.0</PlaySound><SystemLog>False</SystemLog>"),
                 "0 1 0 1 1 0 [50] 1 1 [] 0 [alert.wav] 50",
                 {"LogEvents_CheckBox", "DiskStatus_CheckBox", "Hibernate_CheckBox",
                  "PopupNotify_CheckBox", "EmailNotify_CheckBox"}},
        ReadCase{"texts in table order",
                 settingsFile("<SoundPath>C:\\a &amp; b.wav</SoundPath><EmailAddr>"
                              "<![CDATA[Me <me@example.org>]]></EmailAddr><Temp>61</Temp>"),
                 "0 0 0 0 0 0 [61] 0 0 [Me <me@example.org>] 0 [C:\\a &amp; b.wav] 61",
                 {"CritTemp_Edit", "Email_Edit", "SoundPath_Edit"}},
        ReadCase{"names in another letter case are not found",
                 settingsFile("<logevents>1</logevents><TEMP>70</TEMP>"),
                 kDefaultFields,
                 {}},
        ReadCase{"nested keys are not found",
                 settingsFile("<Group><LogEvents>1</LogEvents><Temp>70</Temp></Group>"),
                 kDefaultFields,
                 {}},
        ReadCase{"the first of two elements counts",
                 settingsFile("<Temp>60</Temp><Temp>70</Temp>"),
                 "0 0 0 0 0 0 [60] 0 0 [] 0 [alert.wav] 60",
                 {"CritTemp_Edit"}},
        ReadCase{"another root name",
                 kDeclaration + "<Settings><Hibernation>-1</Hibernation></Settings>",
                 "0 0 0 0 1 0 [50] 0 0 [] 0 [alert.wav] 50",
                 {"Hibernate_CheckBox"}},
        ReadCase{"cut inside the keys",
                 kDeclaration + "<Ombrelis>\r\n  <Hibernation>-1</Hibernation>\r\n  <Temp>75</Te",
                 "0 0 0 0 1 0 [75] 0 0 [] 0 [alert.wav] 75",
                 {"Hibernate_CheckBox", "CritTemp_Edit"}},
        ReadCase{"limit cut before its text ends",
                 kDeclaration + "<Ombrelis>\r\n  <Temp>75",
                 "0 0 0 0 0 0 [] 0 0 [] 0 [alert.wav] 0",
                 {"CritTemp_Edit"}},
        ReadCase{"text with ]]> cut where it begins",
                 settingsFile("<EmailAddr><![CDATA[a>b]]>c]]></EmailAddr>"),
                 "0 0 0 0 0 0 [50] 0 0 [a>b] 0 [alert.wav] 50",
                 {"Email_Edit"}},
        ReadCase{"comments",
                 kDeclaration + "<!-- saved -->\r\n<Ombrelis><!-- a -->\r\n<PlaySound>1"
                                "</PlaySound><!-- b --></Ombrelis>",
                 "0 0 0 0 0 0 [50] 0 0 [] 1 [alert.wav] 50",
                 {"SndFile_CheckBox"}},
        ReadCase{"stored temperature warning starts the check timer",
                 settingsFile("<TempWarn>-1</TempWarn>"),
                 "0 0 0 0 0 1 [50] 0 0 [] 0 [alert.wav] 50 timer",
                 {"TempWarn_CheckBox"}}));

TEST_F(SettingsWindow, StoredOptionsLogTheirLinesInTableOrderAndRewriteTheRunValue) {
  setRunValue("\"C:\\old\\place\\Ombrelis.exe\"");
  writeFileBytes(folder.file("config.xml"),
                 settingsFile("<SndFile>1</SndFile><PlaySound>-1</PlaySound>"
                              "<EmailNotification>-1</EmailNotification>"
                              "<PopupNotification>-1</PopupNotification><Temp>40</Temp>"
                              "<TempWarn>-1</TempWarn><Hibernation>-1</Hibernation>"
                              "<DiskStatus>-1</DiskStatus><SystemLog>-1</SystemLog>"
                              "<LogEvents>-1</LogEvents><AutoRun>-1</AutoRun>"));
  EXPECT_EQ(loadError(), "");
  EXPECT_EQ(logged(),
            (std::vector<std::string>{"ENABLED autorun", "ENABLED Log Events",
                                      "ENABLED disk status", "ENABLED hibernation",
                                      "ENABLED temperature warning", "ENABLED popup notification",
                                      "ENABLED email notification", "ENABLED play sound"}));
  EXPECT_EQ(fields(), "1 1 1 1 1 1 [40] 1 1 [] 1 [alert.wav] 40 timer");
  const auto run = readRunValue();
  ASSERT_TRUE(run);
  EXPECT_EQ(run->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(run->data, expectedRunData());
}

struct RefusedCase {
  const char* what;
  std::string file;
  std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.what;
}

class SettingsRefused : public SettingsWindow, public testing::WithParamInterface<RefusedCase> {};

// After a read that failed, the fields are what the page shows, also for the keys read before
// the failure; the alert limit is not set.
const std::string kPageAfterFailedRead = kLayoutControls + " 0";

TEST_P(SettingsRefused, EndsTheReadWithTheMessageBeforeAnyControl) {
  const RefusedCase& c = GetParam();
  writeFileBytes(folder.file("config.xml"), c.file);
  EXPECT_EQ(loadError(), c.message);
  EXPECT_EQ(fields(), kPageAfterFailedRead);
  EXPECT_EQ(controls(), kLayoutControls);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(logged().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsRefused,
    testing::Values(
        RefusedCase{"yes",
                    settingsFile("<LogEvents>1</LogEvents><Hibernation>yes</Hibernation>"
                                 "<Temp>75</Temp>"),
                    "'yes' is not a valid boolean value"},
        RefusedCase{"on", settingsFile("<Temp>75</Temp><PlaySound>on</PlaySound>"),
                    "'on' is not a valid boolean value"},
        RefusedCase{"empty option element", settingsFile("<AutoRun/><Temp>75</Temp>"),
                    "'' is not a valid boolean value"},
        RefusedCase{"blank option text", settingsFile("<SystemLog>  </SystemLog>"),
                    "'' is not a valid boolean value"},
        RefusedCase{"option cut before its text ends",
                    kDeclaration + "<Ombrelis><Temp>75</Temp><DiskStatus>1",
                    "'' is not a valid boolean value"},
        RefusedCase{"declaration attribute without =",
                    "<?xml version ?>\r\n<Ombrelis><Temp>75</Temp></Ombrelis>",
                    "missing = when parsing attributes"},
        RefusedCase{"declaration value without quotes",
                    "<?xml version=1.0 ?>\r\n<Ombrelis><Temp>75</Temp></Ombrelis>",
                    "missing value delimiter when parsing attributes"},
        RefusedCase{"declaration value never closed",
                    "<?xml version='1.0 ?>\r\n<Ombrelis><Temp>75</Temp></Ombrelis>",
                    "Expected closing ' when parsing attributes"}));

TEST_F(SettingsWindow, FileThatCannotBeOpenedChangesNothing) {
  const std::string path = folder.file("config.xml");
  writeFileBytes(path, settingsFile("<Temp>75</Temp>"));
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string error = loadError();
  CloseHandle(held);
  const std::string prefix = "Cannot open file \"" + fullPathOf("config.xml") + "\". ";
  EXPECT_EQ(error.substr(0, prefix.size()), prefix);
  EXPECT_GT(error.size(), prefix.size());
  EXPECT_EQ(fields(), kPageAfterFailedRead);
  EXPECT_EQ(controls(), kLayoutControls);
}

TEST_F(SettingsWindow, FileTooLargeForTheMemoryIsAPlainMessageAndIsKept) {
  const std::string path = folder.file("config.xml");
  const std::string old = settingsFile("<Temp>61</Temp>");
  writeFileBytes(path, old);
  FaultyFileSystem tooLarge(Seam<IFileSystem>::get());
  tooLarge.readOutOfMemory = true;
  std::string error;
  {
    ScopedSeam<IFileSystem> installed(tooLarge);
    error = loadError();
  }
  const std::string prefix = "Cannot open file \"" + fullPathOf("config.xml") + "\". ";
  EXPECT_EQ(error.substr(0, prefix.size()), prefix);
  EXPECT_GT(error.size(), prefix.size());
  EXPECT_EQ(error.find("bad_alloc"), std::string::npos) << error;
  EXPECT_EQ(fields(), kPageAfterFailedRead);
  EXPECT_EQ(controls(), kLayoutControls);
  closeWindow();
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(readFileBytes(path), old);
}

// A stored text the edit does not take whole: the edit of the key refuses texts longer than
// kLongest. At the limit the text is read whole; one beyond, the read fails with a message
// naming the file, the fields are what the page shows, and a close leaves the file as it is.
constexpr std::size_t kLongest = 300;

// A stored text the page cannot take whole fails the read at that key.
class SettingsStoredTextRefused : public SettingsWindow {
 protected:
  // After such a read: the fields are the page with no alert limit, and a close without a
  // change says nothing and leaves the stored file as it was.
  void expectReadFailedAndFileKept(const std::string& path, const std::string& stored) {
    EXPECT_EQ(fields(), controls() + " 0");
    closeWindow();
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text;
    EXPECT_EQ(readFileBytes(path), stored);
  }
};

struct TextTooLongCase {
  const char* key;
  std::size_t length;
  // The page afterwards, "L" standing for the stored text; the keys before the refused one are
  // applied (their handlers ran), the refused edit keeps its layout text, the rest is not set.
  const char* page;
};

void PrintTo(const TextTooLongCase& c, std::ostream* os) {
  *os << c.key << " " << c.length;
}

class SettingsTextTooLong : public SettingsStoredTextRefused,
                            public testing::WithParamInterface<TextTooLongCase> {
 protected:
  platform::TEdit* editOf(const std::string& key) {
    if (key == "Temp") return form().CritTemp_Edit;
    if (key == "EmailAddr") return form().Email_Edit;
    return form().SoundPath_Edit;
  }
};

std::string withText(std::string page, const std::string& text) {
  for (std::size_t at; (at = page.find("[L]")) != std::string::npos;)
    page.replace(at, 3, "[" + text + "]");
  return page;
}

// Stored keys around one text under test: options before and after each text, and the other
// two texts with values of their own, so that what the read applied before the text shows.
std::string keysStoringText(const std::string& textKey, const std::string& text) {
  const std::string values[][2] = {{"Temp", "75"}, {"EmailAddr", "a@b.c"}, {"SoundPath", "s.wav"}};
  std::string keys = "<Hibernation>-1</Hibernation>";
  for (const auto& [key, value] : values) {
    keys += "<" + key + ">" + (key == textKey ? text : value) + "</" + key + ">";
    if (key == "EmailAddr") keys += "<PlaySound>-1</PlaySound>";
  }
  return keys;
}

TEST_P(SettingsTextTooLong, FailsTheReadAndKeepsTheFile) {
  const TextTooLongCase& c = GetParam();
  const std::string text(c.length, 'x');
  const std::string keys = keysStoringText(c.key, text);
  const std::string path = folder.file("config.xml");
  writeFileBytes(path, settingsFile(keys));
  RefusingEdit refusing(editOf(c.key)->Handle(), kLongest);
  ASSERT_TRUE(refusing.installed());

  const std::string error = loadError();
  EXPECT_EQ(controls(), withText(c.page, text));
  if (c.length <= kLongest) {
    EXPECT_EQ(error, "");
    EXPECT_EQ(refusing.refused(), 0);
    EXPECT_EQ(fields(), controls() + (c.key == std::string("Temp") ? " 0" : " 75"));  // "xx..": 0
    EXPECT_EQ(editOf(c.key)->Text(), text);
  } else {
    EXPECT_EQ(error, "Cannot read file \"" + fullPathOf("config.xml") + "\". The stored " + c.key +
                         " text of " + std::to_string(c.length) +
                         " characters does not fit in its field");
    EXPECT_EQ(refusing.refused(), 1);
    expectReadFailedAndFileKept(path, settingsFile(keys));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsTextTooLong,
    testing::Values(
        TextTooLongCase{"Temp", kLongest, "0 0 0 0 1 0 [L] 0 0 [a@b.c] 1 [s.wav]"},
        TextTooLongCase{"Temp", kLongest + 1, "0 0 0 0 1 0 [50] 0 0 [] 0 [alert.wav]"},
        TextTooLongCase{"EmailAddr", kLongest, "0 0 0 0 1 0 [75] 0 0 [L] 1 [s.wav]"},
        TextTooLongCase{"EmailAddr", kLongest + 1, "0 0 0 0 1 0 [75] 0 0 [] 0 [alert.wav]"},
        TextTooLongCase{"SoundPath", kLongest, "0 0 0 0 1 0 [75] 0 0 [a@b.c] 1 [L]"},
        TextTooLongCase{"SoundPath", kLongest + 1, "0 0 0 0 1 0 [75] 0 0 [a@b.c] 1 [alert.wav]"},
        TextTooLongCase{"SoundPath", 5000, "0 0 0 0 1 0 [75] 0 0 [a@b.c] 1 [alert.wav]"}));

// An edit ends its text at a NUL byte, so a stored text holding one cannot be shown whole (the
// reader has already dropped control bytes at either end, NULs among them):
// the read fails at that key as for a text too long, and the stored file is kept.
struct NulCase {
  const char* key;
  std::string text;
  const char* page;  // as for a text too long: the keys before it applied, its edit unchanged
};

void PrintTo(const NulCase& c, std::ostream* os) {
  *os << c.key << " " << testing::PrintToString(c.text);
}

class SettingsTextWithNul : public SettingsStoredTextRefused,
                            public testing::WithParamInterface<NulCase> {};

TEST_P(SettingsTextWithNul, FailsTheReadAndKeepsTheFile) {
  const NulCase& c = GetParam();
  const std::string keys = keysStoringText(c.key, c.text);
  const std::string path = folder.file("config.xml");
  writeFileBytes(path, settingsFile(keys));

  EXPECT_EQ(loadError(), "Cannot read file \"" + fullPathOf("config.xml") + "\". The stored " +
                             c.key + " text holds a NUL byte, which its field cannot show");
  EXPECT_EQ(controls(), c.page);
  expectReadFailedAndFileKept(path, settingsFile(keys));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsTextWithNul,
    testing::Values(
        // The edit would show "50", its layout text: nothing would seem to change.
        NulCase{"Temp", std::string("50\0x", 4), "0 0 0 0 1 0 [50] 0 0 [] 0 [alert.wav]"},
        NulCase{"Temp",
                std::string("40\0"
                            "0",
                            4),
                "0 0 0 0 1 0 [50] 0 0 [] 0 [alert.wav]"},
        NulCase{"Temp",
                std::string("7\0\0"
                            "5",
                            4),
                "0 0 0 0 1 0 [50] 0 0 [] 0 [alert.wav]"},
        NulCase{"EmailAddr", std::string("a@b.c\0d", 7), "0 0 0 0 1 0 [75] 0 0 [] 0 [alert.wav]"},
        NulCase{"SoundPath", std::string("y\0x.wav", 7),
                "0 0 0 0 1 0 [75] 0 0 [a@b.c] 1 [alert.wav]"},
        NulCase{"SoundPath", std::string("alert.wav\0.bak", 14),
                "0 0 0 0 1 0 [75] 0 0 [a@b.c] 1 [alert.wav]"}));

// A message box ends its text at a NUL byte: a stored option's value holding one inside (the
// reader trims bytes up to 32 at both ends, NULs among them) fails the read with a message that
// names the file and the option, and the stored file is kept. NULs at either end are trimmed
// away, and what is left is read as any value.
struct OptionNulCase {
  const char* what;
  std::string keys;
  std::string error;  // "<full>" stands for the file's full path; empty: read in full
  std::string fields;
};

void PrintTo(const OptionNulCase& c, std::ostream* os) {
  *os << c.what;
}

class SettingsOptionWithNul : public SettingsStoredTextRefused,
                              public testing::WithParamInterface<OptionNulCase> {};

TEST_P(SettingsOptionWithNul, FailsTheReadNamingFileAndOptionOrIsTrimmedAway) {
  const OptionNulCase& c = GetParam();
  const std::string path = folder.file("config.xml");
  writeFileBytes(path, settingsFile(c.keys));
  std::string error = c.error;
  if (const auto at = error.find("<full>"); at != std::string::npos)
    error.replace(at, 6, fullPathOf("config.xml"));

  EXPECT_EQ(loadError(), error);
  EXPECT_EQ(fields(), c.fields);
  if (c.error.empty()) return;
  EXPECT_EQ(controls(), kLayoutControls);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(logged().empty());
  expectReadFailedAndFileKept(path, settingsFile(c.keys));
}

// The NUL byte in these values is written as "\0" followed by no digit.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsOptionWithNul,
    testing::Values(
        OptionNulCase{"valid before the NUL", "<Temp>75</Temp><SystemLog>-1\0x</SystemLog>"s,
                      "Cannot read file \"<full>\". The stored SystemLog value holds a NUL byte",
                      kPageAfterFailedRead},
        OptionNulCase{"NULs before and inside", "<TempWarn>\0\0on\0off</TempWarn>"s,
                      "Cannot read file \"<full>\". The stored TempWarn value holds a NUL byte",
                      kPageAfterFailedRead},
        OptionNulCase{"between digits",
                      "<PlaySound>1\0"
                      "0</PlaySound>"s,
                      "Cannot read file \"<full>\". The stored PlaySound value holds a NUL byte",
                      kPageAfterFailedRead},
        OptionNulCase{"between truth words", "<Hibernation>True\0False</Hibernation>"s,
                      "Cannot read file \"<full>\". The stored Hibernation value holds a NUL byte",
                      kPageAfterFailedRead},
        OptionNulCase{"the first in table order",
                      "<LogEvents>-1</LogEvents><PlaySound>0\0-1</PlaySound>"
                      "<DiskStatus>-1\0</DiskStatus><SystemLog>x\0y</SystemLog>"s,
                      "Cannot read file \"<full>\". The stored SystemLog value holds a NUL byte",
                      kPageAfterFailedRead},
        OptionNulCase{"at the start, trimmed", "<SystemLog>\0-1</SystemLog>"s, "",
                      "0 0 1 0 0 0 [50] 0 0 [] 0 [alert.wav] 50"},
        OptionNulCase{"at the end, trimmed", "<TempWarn>-1\0</TempWarn>"s, "",
                      "0 0 0 0 0 1 [50] 0 0 [] 0 [alert.wav] 50 timer"},
        OptionNulCase{"around blanks at both ends, trimmed",
                      "<PopupNotification>\0 -1 \0\0</PopupNotification>"s, "",
                      "0 0 0 0 0 0 [50] 1 0 [] 0 [alert.wav] 50"},
        OptionNulCase{"a NUL alone, an empty text", "<AutoRun>\0</AutoRun>"s,
                      "'' is not a valid boolean value", kPageAfterFailedRead}));

// Memory running out while the read applies the stored values (a handler's copy of a text, a
// log line) fails the read with a message that names the file and says so in words. The
// control whose handler failed keeps its state: a box stays ticked, an edit shows its text from
// before, so that the fields are what the page shows; the stored file is kept.
struct ReadMemoryCase {
  const char* control;
  const char* page;
};

void PrintTo(const ReadMemoryCase& c, std::ostream* os) {
  *os << c.control;
}

class SettingsReadOutOfMemory : public SettingsStoredTextRefused,
                                public testing::WithParamInterface<ReadMemoryCase> {
 protected:
  // The control's handler raises std::bad_alloc at its first run, and runs as before after.
  template <class Event>
  void failOnce(Event& event) {
    Event original = event;
    event = [this, original](platform::TObject* sender) {
      if (!failed) {
        failed = true;
        throw std::bad_alloc();
      }
      original(sender);
    };
  }

  bool failed = false;
};

TEST_P(SettingsReadOutOfMemory, IsAPlainMessageNamingTheFileAndTheFileIsKept) {
  const ReadMemoryCase& c = GetParam();
  const std::string keys = keysStoringText("SoundPath", "s.wav");
  const std::string path = folder.file("config.xml");
  writeFileBytes(path, settingsFile(keys));
  for (platform::TCheckBox* box : boxes())
    if (box->Name == c.control) failOnce(box->OnClick);
  for (platform::TEdit* edit : edits())
    if (edit->Name == c.control) failOnce(edit->OnChange);

  EXPECT_EQ(loadError(), "Cannot read file \"" + fullPathOf("config.xml") + "\". " +
                             codePageText(platform::systemErrorWideText(ERROR_NOT_ENOUGH_MEMORY)));
  EXPECT_TRUE(failed);
  EXPECT_EQ(controls(), c.page);
  expectReadFailedAndFileKept(path, settingsFile(keys));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsReadOutOfMemory,
    testing::Values(
        ReadMemoryCase{"Hibernate_CheckBox", "0 0 0 0 1 0 [50] 0 0 [] 0 [alert.wav]"},
        ReadMemoryCase{"CritTemp_Edit", "0 0 0 0 1 0 [50] 0 0 [] 0 [alert.wav]"},
        ReadMemoryCase{"Email_Edit", "0 0 0 0 1 0 [75] 0 0 [] 0 [alert.wav]"},
        ReadMemoryCase{"SndFile_CheckBox", "0 0 0 0 1 0 [75] 0 0 [a@b.c] 1 [alert.wav]"},
        ReadMemoryCase{"SoundPath_Edit", "0 0 0 0 1 0 [75] 0 0 [a@b.c] 1 [alert.wav]"}));

// ---- Writing ----

// Files and a folder at the names the close tries for its temporary file belong to someone
// else: the user's read-only file, a file a killed close left, a folder. Each close writes the
// settings and leaves them exactly as they were.
TEST_F(SettingsWindow, FilesAtTheTemporaryNamesSurviveEveryClose) {
  const std::string full = fullPathOf("config.xml");
  auto name = [&](int attempt) { return temporaryFileOf(full, attempt); };
  writeFileBytes(name(0), "my own config.xml.tmp\r\n");
  makeReadOnly(name(0));
  writeFileBytes(name(1), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Omb");
  ASSERT_TRUE(std::filesystem::create_directory(name(2)));
  writeFileBytes(name(2) + "\\inside.txt", "in the folder");
  const std::vector<std::string> planted = folderListing(folder.path());
  ASSERT_EQ(planted, (std::vector<std::string>{"config.xml.tmp (read-only)", "config.xml.tmp1",
                                               "config.xml.tmp2\\"}));

  ASSERT_EQ(loadError(), "");
  ShowWindow();
  closeWindow();
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_FALSE(IsWindowVisible(form().Handle()));
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), kDefaultFile);

  // A second close replaces the file the first one wrote.
  form().CritTemp_Edit->SetText("63");
  ShowWindow();
  closeWindow();
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_NE(readFileBytes(folder.file("config.xml")).find("<Temp>63</Temp>"), std::string::npos);

  EXPECT_EQ(readFileBytes(name(0)), "my own config.xml.tmp\r\n");
  EXPECT_EQ(readFileBytes(name(1)), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Omb");
  EXPECT_EQ(readFileBytes(name(2) + "\\inside.txt"), "in the folder");
  std::vector<std::string> expected = planted;
  expected.insert(expected.begin(), "config.xml");
  EXPECT_EQ(folderListing(folder.path()), expected);
}

// The program started in a folder so deep that the settings file's full path is near the
// plain path's limit: the file is read, and every close writes it (its temporary file's path is
// past that limit) and leaves the file at the temporary file's first name alone.
class SettingsFileAtPathLength : public SettingsWindow,
                                 public testing::WithParamInterface<std::size_t> {};

TEST_P(SettingsFileAtPathLength, IsReadAndWrittenAtEveryClose) {
  const std::size_t length = GetParam();
  const std::string deep = makeFolderOfLength(folder.path(), length - std::strlen("\\config.xml"));
  const std::string path = deep + "\\config.xml";
  ASSERT_EQ(path.size(), length);
  writeFileBytes(path, settingsFile("<Temp>61</Temp>"));
  const std::string held = temporaryFileOf(path);
  writeFileBytes(held, "someone's");
  makeReadOnly(held);

  CurrentFolder inDeep(deep);
  {
    TOmbrelis_Form window(TOmbrelis_Form::Creation::LayoutOnly);
    ASSERT_EQ(fullPathOf("config.xml"), path);
    window.LoadSettings();
    EXPECT_EQ(window.Temp, "61");
    for (const char* limit : {"62", "63"}) {
      window.CritTemp_Edit->SetText(limit);
      window.Show();
      Pump();
      SendMessageA(window.Handle(), WM_CLOSE, 0, 0);
      Pump();
      EXPECT_EQ(dialogs.boxes.size(), 0u) << dialogs.boxes.front().text;
      dialogs.boxes.clear();
      EXPECT_FALSE(IsWindowVisible(window.Handle()));
      EXPECT_EQ(readFileBytes(path), window.SettingsFileText());
      EXPECT_NE(readFileBytes(path).find(std::string("<Temp>") + limit + "</Temp>"),
                std::string::npos);
    }
  }
  Ombrelis_Form = &form();  // the second window held the global while it lived
  EXPECT_EQ(readFileBytes(held), "someone's");
  EXPECT_EQ(folderListing(deep),
            (std::vector<std::string>{"config.xml", "config.xml.tmp (read-only)"}));
}

// The same depth for a stored file that start-up could not read: after a change, the close
// moves it aside (its new name is past the plain path's limit) and writes the page.
TEST_P(SettingsFileAtPathLength, UnreadFileIsKeptAsideAtTheClose) {
  const std::size_t length = GetParam();
  const std::string deep = makeFolderOfLength(folder.path(), length - std::strlen("\\config.xml"));
  const std::string path = deep + "\\config.xml";
  const std::string stored = settingsFile("<Temp>61</Temp><LogEvents>yes</LogEvents>");
  writeFileBytes(path, stored);

  CurrentFolder inDeep(deep);
  {
    TOmbrelis_Form window(TOmbrelis_Form::Creation::LayoutOnly);
    EXPECT_THROW(window.LoadSettings(), std::exception);
    window.CritTemp_Edit->SetText("62");
    window.Show();
    Pump();
    SendMessageA(window.Handle(), WM_CLOSE, 0, 0);
    Pump();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_NE(dialogs.boxes[0].text.find(path + ".unread"), std::string::npos)
        << dialogs.boxes[0].text;
    EXPECT_FALSE(IsWindowVisible(window.Handle()));
    EXPECT_EQ(readFileBytes(path), window.SettingsFileText());
  }
  Ombrelis_Form = &form();  // the second window held the global while it lived
  EXPECT_EQ(readFileBytes(path + ".unread"), stored);
  EXPECT_EQ(folderListing(deep), (std::vector<std::string>{"config.xml", "config.xml.unread"}));
}

INSTANTIATE_TEST_SUITE_P(FullPathLengths, SettingsFileAtPathLength,
                         testing::Values(std::size_t{250}, std::size_t{255}, std::size_t{256},
                                         std::size_t{257}, std::size_t{258}, std::size_t{259}));

TEST_F(SettingsWindow, SettingsFileStaysInTheFolderTheWindowWasMadeIn) {
  writeFileBytes(folder.file("config.xml"), settingsFile("<Temp>61</Temp>"));
  ScratchFolder other("other folder");
  {
    CurrentFolder inOther(other.path());  // as a file dialog leaves it
    ASSERT_EQ(loadError(), "");
    EXPECT_EQ(form().Temp, "61");
    form().CritTemp_Edit->SetText("62");
    bool canClose = true;
    form().FormCloseQuery(nullptr, canClose);
  }
  EXPECT_NE(readFileBytes(folder.file("config.xml")).find("<Temp>62</Temp>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(other.file("config.xml")));
}

TEST_F(SettingsWindow, FirstCloseWithoutAFileWritesTheDefaultFile) {
  ASSERT_EQ(loadError(), "");
  bool canClose = true;
  form().FormCloseQuery(nullptr, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), kDefaultFile);
}

TEST_F(SettingsWindow, WrittenFileReadsBackTheSameFields) {
  ASSERT_EQ(loadError(), "");
  TOmbrelis_Form& f = form();
  f.Hibernate_CheckBox->SetChecked(true);
  f.PopupNotify_CheckBox->SetChecked(true);
  f.CritTemp_Edit->SetText("55 ");
  f.Email_Edit->SetText("Ops <ops@example.org>");
  f.SoundPath_Edit->SetText("C:\\Sounds & Alarms\\bell.wav");
  f.SndFile_CheckBox->SetChecked(true);
  bool canClose = true;
  f.FormCloseQuery(nullptr, canClose);
  const std::string file = readFileBytes(folder.file("config.xml"));
  EXPECT_NE(file.find("\r\n  <Hibernation>-1</Hibernation>\r\n"), std::string::npos);
  EXPECT_NE(file.find("<Temp>55 </Temp>"), std::string::npos);
  EXPECT_NE(file.find("<EmailAddr><![CDATA[Ops <ops@example.org>]]></EmailAddr>"),
            std::string::npos);
  EXPECT_NE(file.find("<SoundPath>C:\\Sounds & Alarms\\bell.wav</SoundPath>"), std::string::npos);

  // A new window reads it back; the limit's blank at the end is lost.
  {
    TOmbrelis_Form again(TOmbrelis_Form::Creation::LayoutOnly);
    again.LoadSettings();
    EXPECT_TRUE(again.Hibernation && again.PopupNotification && again.PlaySound);
    EXPECT_FALSE(again.AutoRun || again.LogEvents || again.SystemLog || again.DiskStatus ||
                 again.TempWarn || again.EmailNotification);
    EXPECT_EQ(again.Temp, "55");
    EXPECT_EQ(again.MaxTemp, 55);
    EXPECT_EQ(again.EmailAddr, "Ops <ops@example.org>");
    EXPECT_EQ(again.SoundPath, "C:\\Sounds & Alarms\\bell.wav");
  }
  Ombrelis_Form = &form();  // the second window held the global while it lived
}

TEST_F(SettingsWindow, EveryCloseWritesTheFileAgain) {
  ASSERT_EQ(loadError(), "");
  ShowWindow();
  closeWindow();
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), kDefaultFile);
  EXPECT_FALSE(IsWindowVisible(form().Handle()));
  std::filesystem::remove(folder.file("config.xml"));
  closeWindow();
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), kDefaultFile);
}

TEST_F(SettingsWindow, ReadOnlyFileKeepsTheWindowOpenWithTheMessage) {
  const std::string path = folder.file("config.xml");
  const std::string old = settingsFile("<Temp>61</Temp>");
  writeFileBytes(path, old);
  ASSERT_EQ(loadError(), "");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  ShowWindow();
  closeWindow();
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  const std::string prefix = "Cannot create file \"" + fullPathOf("config.xml") + "\". ";
  EXPECT_EQ(dialogs.boxes[0].text.substr(0, prefix.size()), prefix);
  EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
  EXPECT_TRUE(dialogs.boxes[0].flags & MB_ICONERROR);
  EXPECT_TRUE(IsWindowVisible(form().Handle()));
  EXPECT_EQ(readFileBytes(path), old);

  // Each later close tries again.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  closeWindow();
  EXPECT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_FALSE(IsWindowVisible(form().Handle()));
  EXPECT_NE(readFileBytes(path), old);
}

TEST_F(SettingsWindow, WriteStoppingShortKeepsTheOldFileWholeAndTheWindowOpen) {
  const std::string path = folder.file("config.xml");
  const std::string old = settingsFile("<Temp>61</Temp>");
  writeFileBytes(path, old);
  ASSERT_EQ(loadError(), "");
  FaultyFileSystem fullDisk(Seam<IFileSystem>::get());
  fullDisk.writeBudget = 100;
  {
    ScopedSeam<IFileSystem> installed(fullDisk);
    ShowWindow();
    closeWindow();
  }
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Stream write error.");
  EXPECT_TRUE(IsWindowVisible(form().Handle()));
  EXPECT_EQ(readFileBytes(path), old);
  EXPECT_FALSE(std::filesystem::exists(hostPath(temporaryFileOf(fullPathOf("config.xml")))));
}

TEST_F(SettingsWindow, WriteRunningOutOfMemoryNamesTheFileAndKeepsTheOldFileWhole) {
  const std::string path = folder.file("config.xml");
  const std::string old = settingsFile("<Temp>61</Temp>");
  writeFileBytes(path, old);
  ASSERT_EQ(loadError(), "");
  const std::string full = fullPathOf("config.xml");
  FaultyFileSystem memory(Seam<IFileSystem>::get());
  memory.memoryBudget = 100;
  {
    ScopedSeam<IFileSystem> installed(memory);
    ShowWindow();
    closeWindow();
  }
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  const std::string message = "Cannot create file \"" + full + "\". " +
                              codePageText(platform::systemErrorWideText(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(dialogs.boxes[0].text.substr(0, message.size()), message);
  EXPECT_LE(dialogs.boxes[0].text.size(), message.size() + 1);  // the display's full stop
  EXPECT_TRUE(IsWindowVisible(form().Handle()));
  EXPECT_EQ(readFileBytes(path), old);
  EXPECT_FALSE(std::filesystem::exists(hostPath(temporaryFileOf(full))));

  // The next close writes.
  closeWindow();
  EXPECT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_FALSE(IsWindowVisible(form().Handle()));
  EXPECT_EQ(readFileBytes(path), form().SettingsFileText());
}

// ---- What the close holds in memory ----

// The largest block operator new (replaced below) gives while a watch is on.
bool gWatchingAllocations = false;
std::size_t gLargestAllocation = 0;

class LargestAllocation {
 public:
  LargestAllocation() {
    gLargestAllocation = 0;
    gWatchingAllocations = true;
  }
  ~LargestAllocation() { gWatchingAllocations = false; }
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;
  std::size_t bytes() const { return gLargestAllocation; }
};

// The close neither copies a text nor holds the file's text whole, so that every text start-up
// read can be written back however long: it writes the file, compares the fields with the
// settings start-up could not read, and keeps those aside, without one block a text long.
struct CloseMemoryCase {
  const char* what;
  bool readInFull;
  bool change;
};

void PrintTo(const CloseMemoryCase& c, std::ostream* os) {
  *os << c.what;
}

class SettingsCloseMemory : public SettingsWindow,
                            public testing::WithParamInterface<CloseMemoryCase> {};

TEST_P(SettingsCloseMemory, NeedsNoBlockAsLongAsAText) {
  const CloseMemoryCase& c = GetParam();
  constexpr std::size_t kLongText = std::size_t{1} << 20;
  const std::string text(kLongText, 'e');
  // A long address is applied; a sound path with a NUL byte after it fails the read.
  const std::string path = folder.file("config.xml");
  const std::string stored = settingsFile("<EmailAddr>" + text + "</EmailAddr><SoundPath>" +
                                          (c.readInFull ? "s.wav"s : "s\0x"s) + "</SoundPath>");
  writeFileBytes(path, stored);
  EXPECT_EQ(loadError().empty(), c.readInFull);
  ASSERT_EQ(form().EmailAddr, text);
  if (c.change) form().DiskStatus_CheckBox->SetChecked(true);
  const std::string page = form().SettingsFileText();
  ShowWindow();
  std::size_t largest = 0;
  {
    LargestAllocation watch;
    closeWindow();
    largest = watch.bytes();
  }
  EXPECT_LT(largest, kLongText);
  EXPECT_FALSE(IsWindowVisible(form().Handle()));
  EXPECT_EQ(readFileBytes(path), c.readInFull || c.change ? page : stored);
  EXPECT_EQ(std::filesystem::exists(path + ".unread"), !c.readInFull && c.change);
  if (!c.readInFull && c.change) {
    EXPECT_EQ(readFileBytes(path + ".unread"), stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsCloseMemory,
                         testing::Values(CloseMemoryCase{"read in full", true, false},
                                         CloseMemoryCase{"not read, no change", false, false},
                                         CloseMemoryCase{"not read, a change", false, true}));

}  // namespace

// Counts for LargestAllocation; the blocks come from the process's heap.
void* operator new(std::size_t size) {
  if (gWatchingAllocations && size > gLargestAllocation) gLargestAllocation = size;
  if (void* block = HeapAlloc(GetProcessHeap(), 0, size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}

void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}
