// The log page of the main window: AddLog's lines on the page and in the event log, the
// countdown's two halves, "&Save" and "&Clear".
#include <windows.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "TestFiles.h"
#include "app/Log.h"
#include "platform/DateTimeText.h"
#include "platform/FileSystem.h"
#include "win32/EventLogRecorder.h"
#include "win32/FixedClock.h"
#include "win32/MainWindowFixture.h"

using app::addLogPageLine;
using app::writeEventLogEntry;
using platform::eventSourceKey;
using platform::FileDialogRequest;
using platform::IFileSystem;
using platform::longTimeText;
using platform::Seam;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Each test gets a main window from MainWindowFixture, a clock fixed at midnight, a recorder of
// event log calls and a scratch folder to save into; the window's event source is renamed before
// any test can register it.
class LogPage : public MainWindowFixture {
 protected:
  // The ASSERT stops the test if the window's default source name is not the expected one, before
  // the per-process name replaces it.
  void SetUp() override {
    MainWindowFixture::SetUp();
    // Its own event source, so that parallel suites never share the registry key.
    ASSERT_EQ(form().fisNTEventLog1.AppName, "Ombrelis");
    form().fisNTEventLog1.AppName = "OmbrelisLogPage" + std::to_string(GetCurrentProcessId());
  }
  // The registry key is named from the window's AppName, so it can only be removed while a window
  // exists; the delete's result is ignored, so tests that never registered a source pass through
  // quietly.
  void TearDown() override {
    if (windowMade()) {
      RegDeleteKeyA(HKEY_LOCAL_MACHINE, eventSourceKey(form().fisNTEventLog1.AppName).c_str());
    }
    MainWindowFixture::TearDown();
  }

  std::string file(const std::string& name) const { return saveFolder.file(name); }
  // The page as the program holds it, which is not necessarily what the edit window shows yet;
  // WindowShowsTheLinesOnceTheMessageLoopRuns compares the two.
  std::string page() { return form().Log_Memo->Text(); }

  // Midnight: the lines carry the date alone, whatever the prefix's regional time format.
  FixedClock clock{MakeSystemTime(2026, 12, 17)};
  // Takes the event log calls in place of the system, so tests read entries, types, ids and
  // deregistrations from it.
  EventLogRecorder events;
  ScratchFolder saveFolder{"log page"};  // where the page is saved
};

// Before registerSource, AddLog writes only the page; after it, each line goes to both, and
// earlier lines are not replayed into the event log.
TEST_F(LogPage, LinesBeforeRegistrationReachThePageOnly) {
  AddLog("ENABLED Log Events");
  AddLog("ENABLED autorun");
  EXPECT_EQ(page(), "12/17/2026 * ENABLED Log Events\r\n12/17/2026 * ENABLED autorun\r\n");
  EXPECT_THAT(events.events, IsEmpty());

  form().fisNTEventLog1.registerSource();
  AddLog("Ombrelis Started !");
  EXPECT_EQ(page(),
            "12/17/2026 * ENABLED Log Events\r\n12/17/2026 * ENABLED autorun\r\n"
            "12/17/2026 * Ombrelis Started !\r\n");
  EXPECT_THAT(events.entryTexts(), ElementsAre("12/17/2026 * Ombrelis Started !"));
}

TEST_F(LogPage, EachLineAfterRegistrationIsOneEntryWithTheWholeLine) {
  form().fisNTEventLog1.registerSource();
  // The time of day is not midnight here, so the time part comes from longTimeText rather than a
  // fixed string, keeping the test independent of the regional time format.
  clock.now = MakeSystemTime(2027, 1, 5, 20, 1, 2, 345);
  const std::string dateTime = "01/05/2027 " + longTimeText(clock.now);
  AddLog("Show disk information");
  AddLog("CHANGED max temperature: 55\xB0");

  EXPECT_THAT(events.entryTexts(), ElementsAre(dateTime + " * Show disk information",
                                               dateTime + " * CHANGED max temperature: 55\xB0"));
  // Type 4 is the event log's information type; the id is the first one the message table test
  // expects in Ombrelis.exe.
  for (const RecordedEvent& event : events.events) {
    EXPECT_EQ(event.type, 4);
    EXPECT_EQ(event.eventId, 0x40020001u);
  }
  EXPECT_EQ(page(), dateTime + " * Show disk information\r\n" + dateTime +
                        " * CHANGED max temperature: 55\xB0\r\n");
}

TEST_F(LogPage, FailedRegistrationLeavesEveryLaterLineOnThePageOnly) {
  // A 300-character name goes past the registry's 255-character limit for a key name, so
  // registerSource throws and names the whole key path in its message.
  form().fisNTEventLog1.AppName = std::string(300, 'x');  // a key the registry refuses
  try {
    form().fisNTEventLog1.registerSource();
    FAIL() << "no error raised";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()),
              "Failed to create key " + eventSourceKey(std::string(300, 'x')));
  }
  // The failed registration leaves the page working: the line appears there and no entry is
  // written.
  AddLog("Show disk information");
  EXPECT_EQ(page(), "12/17/2026 * Show disk information\r\n");
  EXPECT_THAT(events.events, IsEmpty());
}

// The two halves can be called apart: addLogPageLine prefixes the date for the page only, and
// writeEventLogEntry writes the bare text as an entry without touching the page.
TEST_F(LogPage, CountdownEndPutsTheDateOnThePageButNotInTheEntry) {
  form().fisNTEventLog1.registerSource();
  addLogPageLine("Ombrelis was Hibernated");
  EXPECT_EQ(page(), "12/17/2026 * Ombrelis was Hibernated\r\n");
  EXPECT_THAT(events.events, IsEmpty());
  writeEventLogEntry("Ombrelis was Hibernated");
  EXPECT_THAT(events.entryTexts(), ElementsAre("Ombrelis was Hibernated"));
  EXPECT_EQ(page(), "12/17/2026 * Ombrelis was Hibernated\r\n");
}

TEST_F(LogPage, WindowGivesItsSourceBackWhenItGoes) {
  form().fisNTEventLog1.registerSource();
  ASSERT_EQ(events.handlesGiven.size(), 1u);
  EXPECT_THAT(events.deregistered, IsEmpty());
  // The key is deleted here because the window whose AppName names it is destroyed before the
  // fixture's own TearDown runs.
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, eventSourceKey(form().fisNTEventLog1.AppName).c_str());
  MainWindowFixture::TearDown();  // destroys the window
  // The handle released on destruction must be the very one handed out at registration.
  EXPECT_THAT(events.deregistered, ElementsAre(events.handlesGiven[0]));
  MainWindowFixture::SetUp();  // a window for this fixture's own TearDown
}

// Saving must copy the page exactly, keeping the CR LF endings, the doubled and trailing spaces
// and the 0xB0 byte, and must neither add a line nor write an entry.
TEST_F(LogPage, SaveAsksWithTheLogFilterAndWritesThePageByteForByte) {
  form().fisNTEventLog1.registerSource();
  AddLog("Ombrelis Started !");
  AddLog("CHANGED sound file to:  C:\\My Sounds\\alert.wav ");
  AddLog("CHANGED max temperature: 55\xB0");
  const std::string before = page();
  const size_t entries = events.events.size();

  const std::string path = file("saved.txt");
  dialogs.fileAnswers.push_back({path});
  form().Save_Button->Click();

  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  const FileDialogRequest& request = dialogs.fileDialogs[0];
  EXPECT_EQ(request.kind, FileDialogRequest::Kind::Save);
  EXPECT_EQ(request.filter, "Log File (*.txt)|*.txt");
  EXPECT_EQ(request.flags,
            DWORD{OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING});
  EXPECT_EQ(request.title, "");

  EXPECT_EQ(readFileBytes(path),
            "12/17/2026 * Ombrelis Started !\r\n"
            "12/17/2026 * CHANGED sound file to:  C:\\My Sounds\\alert.wav \r\n"
            "12/17/2026 * CHANGED max temperature: 55\xB0\r\n");
  EXPECT_EQ(page(), before);  // saving logs nothing
  EXPECT_EQ(events.events.size(), entries);
  EXPECT_THAT(dialogs.boxes, IsEmpty());
}

// The old file is longer than the new text, so reading back exactly one line shows it was
// replaced, not overwritten in place; after Clear the save still creates the file, with zero
// bytes.
TEST_F(LogPage, SaveReplacesAnExistingFileAndAnEmptyPageGivesZeroBytes) {
  const std::string path = file("existing.txt");
  writeFileBytes(path, std::string(5000, 'z') + "\r\nold content\r\n");

  AddLog("Show disk information");
  dialogs.fileAnswers.push_back({path});
  form().Save_Button->Click();
  EXPECT_EQ(readFileBytes(path), "12/17/2026 * Show disk information\r\n");

  form().Clear_Button->Click();
  EXPECT_EQ(page(), "");
  dialogs.fileAnswers.push_back({path});
  form().Save_Button->Click();
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(readFileBytes(path), "");
  EXPECT_THAT(dialogs.boxes, IsEmpty());
}

// Clear drops only the page: the three entries already written stay, and the source stays
// registered.
TEST_F(LogPage, SaveAfterClearWritesOnlyTheLinesLoggedSince) {
  form().fisNTEventLog1.registerSource();
  AddLog("ENABLED hibernation");
  AddLog("ENABLED play sound");
  form().Clear_Button->Click();
  AddLog("DISABLE play sound");

  const std::string path = file("after-clear.txt");
  dialogs.fileAnswers.push_back({path});
  form().Save_Button->Click();
  EXPECT_EQ(readFileBytes(path), "12/17/2026 * DISABLE play sound\r\n");
  // Clearing the page leaves the event log alone.
  EXPECT_EQ(events.events.size(), 3u);
  EXPECT_THAT(events.deregistered, IsEmpty());
}

// An empty answer is how the dialog double reports a cancel.
TEST_F(LogPage, CancelledSaveWritesNothing) {
  AddLog("Show disk information");
  dialogs.fileAnswers.push_back({});  // no file chosen: the dialog is cancelled
  form().Save_Button->Click();
  EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_FALSE(FileExists(file("saved.txt")));
  EXPECT_EQ(page(), "12/17/2026 * Show disk information\r\n");
  EXPECT_THAT(dialogs.boxes, IsEmpty());
}

// The target's folder does not exist, so creation fails with the system's path-not-found reason.
TEST_F(LogPage, FileThatCannotBeCreatedShowsPathAndReasonAndLeavesThePage) {
  form().fisNTEventLog1.registerSource();
  AddLog("Show disk information");
  const size_t entries = events.events.size();
  const std::string path = file("no such folder\\log.txt");
  dialogs.fileAnswers.push_back({path});

  form().Save_Button->Click();

  char reason[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 ERROR_PATH_NOT_FOUND, 0, reason, sizeof reason, nullptr);
  // Trailing CR, LF, dots and spaces are cut so that the system text can be found inside the box
  // text whatever punctuation follows it.
  std::string systemReason = reason;
  systemReason.erase(systemReason.find_last_not_of("\r\n. ") + 1);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_THAT(dialogs.boxes[0].text, StartsWith("Cannot create file \"" + path + "\". "));
  EXPECT_NE(dialogs.boxes[0].text.find(systemReason), std::string::npos)
      << dialogs.boxes[0].text << " / " << systemReason;
  EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
  EXPECT_EQ(dialogs.boxes[0].flags & MB_ICONMASK, UINT{MB_ICONERROR});
  EXPECT_EQ(page(), "12/17/2026 * Show disk information\r\n");
  EXPECT_EQ(events.events.size(), entries);
}

// A save that fails on the way never destroys the file it was to replace.
struct FailedSave {
  // Names the case in test output through PrintTo.
  const char* what;
  // Configures the FaultyFileSystem before it is installed.
  std::function<void(FaultyFileSystem&)> fault;
  bool streamError;  // "Stream write error" rather than "Cannot create file ..."
};

void PrintTo(const FailedSave& c, std::ostream* os) {
  *os << c.what;
}

class LogPageFailedSave : public LogPage, public testing::WithParamInterface<FailedSave> {};

// Each fault is injected during the first save only; the second save, made after the ScopedSeam
// has put the previous file system back, must succeed and leave no temporary file behind.
TEST_P(LogPageFailedSave, ShowsTheErrorAndKeepsTheOldFileWhole) {
  const FailedSave& c = GetParam();
  const std::string path = file("kept.txt");
  const std::string old = std::string(5000, 'o') + "\r\nold log\r\n";
  writeFileBytes(path, old);
  // Each line is 36 bytes ("12/17/2026 * Show disk information" plus CR LF), so 200 lines come to
  // 7200 bytes, past the 4096-byte write budget of one case.
  for (int i = 0; i < 200; ++i) AddLog("Show disk information");  // more than one write's worth
  const std::string before = page();

  // Wraps whichever file system the seam holds at this point, so everything it does not fault
  // still reaches the disk.
  FaultyFileSystem faulty(Seam<IFileSystem>::get());
  c.fault(faulty);
  {
    ScopedSeam<IFileSystem> installed(faulty);
    dialogs.fileAnswers.push_back({path});
    form().Save_Button->Click();
  }

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, c.streamError
                                       ? std::string("Stream write error.")
                                       : "Cannot create file \"" + path + "\". The disk is full.");
  EXPECT_EQ(dialogs.boxes[0].flags & MB_ICONMASK, UINT{MB_ICONERROR});
  EXPECT_EQ(readFileBytes(path), old);
  EXPECT_FALSE(FileExists(temporaryFileOf(path)));
  EXPECT_EQ(page(), before);

  // Once the disk takes it, the same save replaces the file.
  dialogs.fileAnswers.push_back({path});
  form().Save_Button->Click();
  EXPECT_EQ(readFileBytes(path), before);
  EXPECT_FALSE(FileExists(temporaryFileOf(path)));
}

// A write budget of 0 or 4096 bytes leads to the stream error; a refused create or replace leads
// to the "Cannot create file" box with the disk-full reason.
INSTANTIATE_TEST_SUITE_P(
    Faults, LogPageFailedSave,
    testing::Values(
        FailedSave{"short write at 0", [](FaultyFileSystem& f) { f.writeBudget = 0; }, true},
        FailedSave{"short write at 4096", [](FaultyFileSystem& f) { f.writeBudget = 4096; }, true},
        FailedSave{"create refused", [](FaultyFileSystem& f) { f.failCreate = true; }, false},
        FailedSave{"replace refused", [](FaultyFileSystem& f) { f.failReplace = true; }, false}));

TEST_F(LogPage, SaveOverAReadOnlyFileKeepsItAndLeavesNoTemporary) {
  const std::string path = file("read-only.txt");
  writeFileBytes(path, "old log\r\n");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  AddLog("Show disk information");
  dialogs.fileAnswers.push_back({path});
  form().Save_Button->Click();
  // The attribute is reset before the first ASSERT, so a failing assertion does not leave a
  // read-only file in the scratch folder.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_THAT(dialogs.boxes[0].text, StartsWith("Cannot create file \"" + path + "\". "));
  EXPECT_EQ(readFileBytes(path), "old log\r\n");
  EXPECT_FALSE(FileExists(temporaryFileOf(path)));
}

// The user's "notes.txt.tmp" (read-only or not) and a folder at the next name beside the
// chosen "notes.txt" are not the save's: a save, and a save refused over a read-only target,
// leave them byte for byte.
TEST_F(LogPage, SaveLeavesFilesAtTheTemporaryNamesAsTheyWere) {
  // Attempts 0, 1 and 2 of the temporary name are taken in turn by a read-only file, a plain file
  // and a folder holding a file, so the save must pass over each of them without altering it.
  ScratchFolder scratch;
  const std::string path = scratch.file("notes.txt");
  auto name = [&](int attempt) { return temporaryFileOf(path, attempt); };
  writeFileBytes(name(0), "my notes, kept read-only\r\n");
  makeReadOnly(name(0));
  writeFileBytes(name(1), "my draft");
  ASSERT_TRUE(std::filesystem::create_directory(name(2)));
  writeFileBytes(name(2) + "\\inside.txt", "in the folder");
  const std::vector<std::string> planted = folderListing(scratch.path());

  AddLog("Show disk information");
  dialogs.fileAnswers.push_back({path});
  form().Save_Button->Click();
  EXPECT_THAT(dialogs.boxes, IsEmpty());
  // The first save succeeds although every planted name is occupied.
  EXPECT_EQ(readFileBytes(path), page());

  // With the target read-only, the second save is refused, and the target keeps the first save's
  // single line.
  makeReadOnly(path);
  AddLog("ENABLED play sound");
  dialogs.fileAnswers.push_back({path});
  form().Save_Button->Click();
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_THAT(dialogs.boxes[0].text, StartsWith("Cannot create file \"" + path + "\". "));
  EXPECT_EQ(readFileBytes(path), "12/17/2026 * Show disk information\r\n");

  EXPECT_EQ(readFileBytes(name(0)), "my notes, kept read-only\r\n");
  EXPECT_EQ(readFileBytes(name(1)), "my draft");
  EXPECT_EQ(readFileBytes(name(2) + "\\inside.txt"), "in the folder");
  std::vector<std::string> expected = planted;
  expected.insert(expected.begin(), "notes.txt (read-only)");
  // The only change to the folder is the saved file itself, now read-only.
  EXPECT_EQ(folderListing(scratch.path()), expected);
}

// A file whose full path is near the plain path's limit, by a long name or a deep folder, is
// saved, though its temporary file's path is past that limit; the file at the temporary file's
// first name stays as it was.
struct LongSave {
  // Counts the characters of folder, backslash and file name together.
  std::size_t length;  // of the full path
  bool deepFolder;     // else a long file name in a short folder
};

void PrintTo(const LongSave& c, std::ostream* os) {
  *os << c.length << (c.deepFolder ? " deep folder" : " long name");
}

class LogPageLongPath : public LogPage, public testing::WithParamInterface<LongSave> {};

TEST_P(LogPageLongPath, SaveWritesTheFile) {
  const LongSave& c = GetParam();
  ScratchFolder scratch;
  const std::string base = scratch.path();
  // The 5 characters set aside are the backslash and ".txt"; for example, with a 40-character base
  // and a length of 256, the name is 211 'n's plus ".txt", and 40 + 1 + 215 = 256.
  const std::string name =
      c.deepFolder ? "notes.txt" : std::string(c.length - base.size() - 5, 'n') + ".txt";
  // For the deep case the folder is made long enough that the folder, the backslash and
  // "notes.txt" together come to exactly the length.
  const std::string folder =
      c.deepFolder ? makeFolderOfLength(base, c.length - name.size() - 1) : base;
  const std::string path = folder + "\\" + name;
  ASSERT_EQ(path.size(), c.length);
  writeFileBytes(path, "old log\r\n");
  // The first temporary name is taken and made read-only, so the save cannot use it and must leave
  // it unchanged.
  const std::string held = temporaryFileOf(path);
  writeFileBytes(held, "someone's");
  makeReadOnly(held);

  // Two saves in a row: the first replaces the planted old file, the second replaces the first
  // save's result.
  for (const char* message : {"Show disk information", "ENABLED play sound"}) {
    AddLog(message);
    dialogs.fileAnswers.push_back({path});
    form().Save_Button->Click();
    EXPECT_THAT(dialogs.boxes, IsEmpty());
    EXPECT_EQ(readFileBytes(path), page());
  }
  EXPECT_EQ(readFileBytes(held), "someone's");
  std::vector<std::string> expected{name, held.substr(folder.size() + 1) + " (read-only)"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folderListing(folder), expected);
}

// The lengths run from 250 up to 259, one short of MAX_PATH, which also counts the terminating
// null.
INSTANTIATE_TEST_SUITE_P(FullPathLengths, LogPageLongPath,
                         testing::Values(LongSave{250, false}, LongSave{255, false},
                                         LongSave{256, false}, LongSave{257, false},
                                         LongSave{258, false}, LongSave{259, false},
                                         LongSave{255, true}, LongSave{256, true},
                                         LongSave{257, true}, LongSave{258, true},
                                         LongSave{259, true}));

TEST_F(LogPage, WindowShowsTheLinesOnceTheMessageLoopRuns) {
  // Asks the edit control for its length, allows one more character for the terminator, then trims
  // the string to the count WM_GETTEXT says it copied.
  auto shown = [&] {
    HWND memo = form().Log_Memo->Handle();
    std::string text(static_cast<size_t>(SendMessageA(memo, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    text.resize(static_cast<size_t>(
        SendMessageA(memo, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
  };
  AddLog("ENABLED popup notification");
  Pump();
  AddLog("ENABLED email notification");
  AddLog("SEND email to : someone@example.org");
  Pump();
  EXPECT_EQ(shown(),
            "12/17/2026 * ENABLED popup notification\r\n"
            "12/17/2026 * ENABLED email notification\r\n"
            "12/17/2026 * SEND email to : someone@example.org\r\n");
  // Reading the window's text never misses a line that is not shown yet.
  AddLog("Show disk information");
  EXPECT_EQ(shown(), page());
  // After Clear, only lines logged since then are shown once messages are pumped.
  form().Clear_Button->Click();
  AddLog("DISABLE email notification");
  Pump();
  EXPECT_EQ(shown(), "12/17/2026 * DISABLE email notification\r\n");
}

// Every line must reach the page and the event log, and the edit control must hold the full text,
// with no lines dropped or cut short.
TEST_F(LogPage, NoLineIsEverLost) {
  form().fisNTEventLog1.registerSource();
  constexpr int kLines = 200000;
  for (int i = 1; i <= kLines; ++i) AddLog("Show disk information " + std::to_string(i));

  const std::vector<std::string> lines = form().Log_Memo->Lines();
  ASSERT_EQ(lines.size(), size_t{kLines});
  // Spot-checks the first two, the middle and the last two lines.
  for (int i : {1, 2, kLines / 2, kLines - 1, kLines})
    EXPECT_EQ(lines[i - 1], "12/17/2026 * Show disk information " + std::to_string(i));
  EXPECT_EQ(events.events.size(), size_t{kLines});

  // The edit control takes them all: its text limit does not drop any.
  Pump();
  const std::string text = page();
  HWND memo = form().Log_Memo->Handle();
  std::string shown(text.size() + 1, '\0');
  shown.resize(static_cast<size_t>(
      SendMessageA(memo, WM_GETTEXT, shown.size(), reinterpret_cast<LPARAM>(shown.data()))));
  EXPECT_EQ(shown.size(), text.size());
  EXPECT_TRUE(shown == text);  // not printed: 10 MB
}

}  // namespace
