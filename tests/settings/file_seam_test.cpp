// Writing the settings file: the whole text reaches the file or the old file stays as it was.
// A write that stops short, a file that cannot be created and a replace that fails each raise
// their message and leave the previous file whole. Whatever holds the names of the temporary
// file is someone else's and stays as it is; a long name or path is written all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "TestFiles.h"
#include "XmlDump.h"
#include "platform/portable/FileSeam.h"
#include "platform/portable/Paths.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/Text.h"
#include "platform/portable/XmlDocument.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/FileSystem.h"
#endif

using platform::IFileSystem;
using platform::kLongestFileName;
using platform::kTemporaryNames;
using platform::PlatformError;
using platform::readWholeFile;
using platform::temporaryFileFor;
using platform::writeWholeFile;
using platform::XmlDocument;
using platform::XmlElement;

namespace {

const std::string kOld = "<?xml version=\"1.0\"?>\r\n<Ombrelis><Temp>61</Temp></Ombrelis>";
const std::string kNew = std::string(600, 'n') + "<new/>";

// A platform error's message as the error display takes it, in UTF-16.
std::wstring messageOf(const PlatformError& e) {
  return e.isWide() ? e.wideMessage() : wideText(e.what());
}

// A message for a test's output.
std::string shown(const std::wstring& text) {
  return platform::utf8Of(text);
}

class SettingsFileWrite : public testing::Test {
 protected:
  std::wstring errorOf(IFileSystem& fs, const std::string& bytes) {
    try {
      writeWholeFile(fs, target, bytes);
    } catch (const PlatformError& e) {
      return messageOf(e);
    }
    return L"";
  }
  bool temporaryLeft() const {
    return std::filesystem::exists(hostPath(temporaryFileFor(realFiles().fullPath(target))));
  }
  std::wstring full() const { return realFiles().fullPath(target); }

  ScratchFolder folder{"settings file"};
  std::wstring target = folder.wideFile(L"config.xml");
};

TEST_F(SettingsFileWrite, ReplacesTheWholeFileAndLeavesNoTemporary) {
  writeFileBytes(target, kNew + kNew);  // longer than the new text: no old tail may remain
  EXPECT_EQ(errorOf(realFiles(), kOld), L"");
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());
  std::filesystem::remove(hostPath(target));
  EXPECT_EQ(errorOf(realFiles(), kNew), L"");
  EXPECT_EQ(readFileBytes(target), kNew);
}

class ShortWrite : public SettingsFileWrite, public testing::WithParamInterface<std::size_t> {};

TEST_P(ShortWrite, RaisesStreamWriteErrorAndKeepsTheOldFileWhole) {
  FaultyFileSystem faulty(realFiles());
  faulty.writeBudget = GetParam();
  writeFileBytes(target, kOld);
  EXPECT_EQ(errorOf(faulty, kNew), L"Stream write error");
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());

  std::filesystem::remove(hostPath(target));
  EXPECT_EQ(errorOf(faulty, kNew), L"Stream write error");
  EXPECT_FALSE(std::filesystem::exists(hostPath(target)));
  EXPECT_FALSE(temporaryLeft());
}

INSTANTIATE_TEST_SUITE_P(CutPoints, ShortWrite,
                         testing::Values(std::size_t{0}, std::size_t{1}, kNew.size() / 2,
                                         kNew.size() - 1));

// ---- A text in pieces ----

// kNew in two pieces, cut where the text under it is: the write goes on across the cut.
const std::string_view kHead = std::string_view(kNew).substr(0, 300);
const std::string_view kTail = std::string_view(kNew).substr(300);

std::wstring errorOfPieces(IFileSystem& fs, const std::wstring& target,
                           const std::vector<std::string_view>& pieces) {
  try {
    writeWholeFile(fs, target, pieces);
  } catch (const PlatformError& e) {
    return messageOf(e);
  }
  return L"";
}

TEST_F(SettingsFileWrite, PiecesBecomeTheFileOneAfterTheOther) {
  const std::vector<std::vector<std::string_view>> cuts = {
      {kHead, kTail},
      {"", kHead, "", "", kTail, ""},
      {kHead.substr(0, 1), kHead.substr(1), kTail},
      {kHead, kTail, kOld},
      {},
      {""},
  };
  for (const std::vector<std::string_view>& pieces : cuts) {
    std::string whole;
    for (const std::string_view piece : pieces) whole += piece;
    writeFileBytes(target, kOld);
    EXPECT_EQ(errorOfPieces(realFiles(), target, pieces), L"") << pieces.size();
    EXPECT_EQ(readFileBytes(target), whole) << pieces.size();
    EXPECT_FALSE(temporaryLeft());
  }
}

class ShortWriteOfPieces : public SettingsFileWrite,
                           public testing::WithParamInterface<std::size_t> {};

TEST_P(ShortWriteOfPieces, RaisesStreamWriteErrorAndKeepsTheOldFileWhole) {
  FaultyFileSystem faulty(realFiles());
  faulty.writeBudget = GetParam();
  writeFileBytes(target, kOld);
  EXPECT_EQ(errorOfPieces(faulty, target, {kHead, "", kTail}), L"Stream write error");
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());
}

// Memory running out in the middle of the write raises it as it is, for the caller to tell;
// the old file stays whole and the temporary file goes.
TEST_P(ShortWriteOfPieces, RunningOutOfMemoryKeepsTheOldFileWholeAndLeavesNoTemporary) {
  FaultyFileSystem faulty(realFiles());
  faulty.memoryBudget = GetParam();
  writeFileBytes(target, kOld);
  EXPECT_THROW(writeWholeFile(faulty, target, std::vector<std::string_view>{kHead, "", kTail}),
               std::bad_alloc);
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());
  std::filesystem::remove(hostPath(target));
  EXPECT_THROW(writeWholeFile(faulty, target, kNew), std::bad_alloc);
  EXPECT_FALSE(std::filesystem::exists(hostPath(target)));
  EXPECT_FALSE(temporaryLeft());
}

INSTANTIATE_TEST_SUITE_P(CutPoints, ShortWriteOfPieces,
                         testing::Values(std::size_t{0}, kHead.size() - 1, kHead.size(),
                                         kHead.size() + 1, kNew.size() - 1));

// ---- Files and folders at the temporary file's names ----

// A fault of the write, and what it raises (empty: the write succeeds).
struct LeftoverCase {
  const char* what;
  std::function<void(FaultyFileSystem&)> fault;
  std::wstring error;  // "<full>" stands for the target's full path
};

void PrintTo(const LeftoverCase& c, std::ostream* os) {
  *os << c.what;
}

class FilesAtTheTemporaryNames : public SettingsFileWrite,
                                 public testing::WithParamInterface<LeftoverCase> {};

TEST_P(FilesAtTheTemporaryNames, SurviveTheWriteByteForByte) {
  const LeftoverCase& c = GetParam();
  const std::wstring full = realFiles().fullPath(target);
  auto name = [&](int attempt) { return temporaryFileFor(full, attempt); };
  // Someone's read-only file, a file a killed write left, a folder, an empty file.
  writeFileBytes(name(0), "the user's own notes\r\n");
  makeReadOnly(codePageText(name(0)));
  writeFileBytes(name(1), "half a fi");
  std::filesystem::create_directory(hostPath(name(2)));
  writeFileBytes(name(2) + L"/inside", "in the folder");
  writeFileBytes(name(3), "");
  const std::vector<std::string> planted = folderListing(folder.path());

  FaultyFileSystem faulty(realFiles());
  if (c.fault) c.fault(faulty);
  for (bool targetThere : {true, false}) {
    if (targetThere) writeFileBytes(target, kOld);
    std::wstring error = c.error;
    if (const auto at = error.find(L"<full>"); at != std::wstring::npos) error.replace(at, 6, full);
    EXPECT_EQ(errorOf(faulty, kNew), error) << targetThere;

    EXPECT_EQ(readFileBytes(name(0)), "the user's own notes\r\n");
    EXPECT_EQ(readFileBytes(name(1)), "half a fi");
    EXPECT_EQ(readFileBytes(name(2) + L"/inside"), "in the folder");
    EXPECT_EQ(readFileBytes(name(3)), "");
    // Nothing else is left beside them: the temporary file went into place or was removed.
    std::vector<std::string> expected = planted;
    if (targetThere || c.error.empty()) expected.insert(expected.begin(), "config.xml");
    EXPECT_EQ(folderListing(folder.path()), expected) << targetThere;
    if (targetThere) {
      EXPECT_EQ(readFileBytes(target), c.error.empty() ? kNew : kOld);
    }
    std::filesystem::remove(hostPath(target));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FilesAtTheTemporaryNames,
    testing::Values(LeftoverCase{"no fault", nullptr, L""},
                    LeftoverCase{"short write", [](FaultyFileSystem& f) { f.writeBudget = 10; },
                                 L"Stream write error"},
                    LeftoverCase{"replace refused",
                                 [](FaultyFileSystem& f) { f.failReplace = true; },
                                 L"Cannot create file \"<full>\". The disk is full"},
                    LeftoverCase{"create refused", [](FaultyFileSystem& f) { f.failCreate = true; },
                                 L"Cannot create file \"<full>\". The disk is full"}));

TEST_F(SettingsFileWrite, EveryTemporaryNameHeldRaisesCannotCreateFileNamingThemAndTouchesNone) {
  writeFileBytes(target, kOld);
  for (int n = 0; n < kTemporaryNames; ++n)
    writeFileBytes(temporaryFileFor(full(), n), "left " + std::to_string(n));
  // Counted through a file system that fails nothing: every name is tried, once, in order.
  FaultyFileSystem counting(realFiles());
  EXPECT_EQ(errorOf(counting, kNew),
            L"Cannot create file \"" + full() +
                L"\". The temporary names \"config.xml.tmp\" to \"config.xml.tmp999\" beside it "
                L"are all taken by other files or folders");
  ASSERT_EQ(counting.createsTried.size(), std::size_t(kTemporaryNames));
  for (int n = 0; n < kTemporaryNames; ++n)
    ASSERT_EQ(counting.createsTried[n], temporaryFileFor(full(), n)) << n;
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_EQ(folderListing(folder.path()).size(), std::size_t(kTemporaryNames) + 1)
      << "no name past the last one is tried";

  // The last name free again: the write takes it and goes through.
  const std::wstring last = temporaryFileFor(full(), kTemporaryNames - 1);
  std::filesystem::remove(hostPath(last));
  EXPECT_EQ(errorOf(realFiles(), kNew), L"");
  EXPECT_EQ(readFileBytes(target), kNew);
  EXPECT_FALSE(std::filesystem::exists(hostPath(last)));
  for (int n = 0; n < kTemporaryNames - 1; ++n)
    ASSERT_EQ(readFileBytes(temporaryFileFor(full(), n)), "left " + std::to_string(n)) << n;
}

// A refusal that is not a held name (a missing folder, a folder that takes no file, a full
// disk) stops at the first name: no other name would do, and none is tried.
TEST_F(SettingsFileWrite, ARefusalOtherThanAHeldNameStopsAtTheFirstTemporaryName) {
  struct Case {
    const char* what;
    std::wstring target;
    bool failCreate;
  };
  const Case cases[] = {
      {"missing folder", folder.wideFile(L"gone") + L"/config.xml", false},
      {"create refused", folder.wideFile(L"config.xml"), true},
  };
  for (const Case& c : cases) {
    target = c.target;
    FaultyFileSystem counting(realFiles());
    counting.failCreate = c.failCreate;
    const std::wstring prefix = L"Cannot create file \"" + full() + L"\". ";
    const std::wstring error = errorOf(counting, kNew);
    EXPECT_EQ(error.substr(0, prefix.size()), prefix) << c.what;
    EXPECT_GT(error.size(), prefix.size()) << c.what;  // the reason follows
    EXPECT_EQ(error.find(L"temporary names"), std::wstring::npos) << shown(error);
    EXPECT_EQ(counting.createsTried, std::vector<std::wstring>{temporaryFileFor(full())}) << c.what;
    EXPECT_TRUE(folderListing(folder.path()).empty()) << c.what;
  }
}

// ---- Long names ----

struct TemporaryNameCase {
  std::wstring name;
  int attempt;
  std::wstring expected;  // the temporary file's name
};

TEST(TemporaryFileFor, KeepsTheFolderAndStaysWithinTheFileNameLimit) {
  const std::wstring n251(251, L'n');
  const std::wstring pair = L"\xD83D\xDE00";  // one character written as two units
  const TemporaryNameCase cases[] = {
      {L"config.xml", 0, L"config.xml.tmp"},
      {L"config.xml", 1, L"config.xml.tmp1"},
      {L"notes.txt", 999, L"notes.txt.tmp999"},
      {n251, 0, n251 + L".tmp"},                                  // 255 units: as it is
      {n251 + L"x", 0, n251 + L".tmp"},                           // 256: cut
      {n251 + L"xyzw", 12, std::wstring(249, L'n') + L".tmp12"},  // room for the digits
      {std::wstring(300, L'n'), 999, std::wstring(248, L'n') + L".tmp999"},
      // A letter past ASCII is one unit like any other.
      {std::wstring(251, L'\u03A9'), 0, std::wstring(251, L'\u03A9') + L".tmp"},
      {std::wstring(252, L'\u0434'), 0, std::wstring(251, L'\u0434') + L".tmp"},
      // Never cut between the two units of one character.
      {std::wstring(250, L'n') + pair, 0, std::wstring(250, L'n') + L".tmp"},
      {std::wstring(249, L'n') + pair + L"x", 0, std::wstring(249, L'n') + pair + L".tmp"},
  };
  for (const wchar_t* folder : {L"C:\\Data\\", L"\\\\server\\share\\logs\\", L"/tmp/x/",
                                L"C:\\omega \u03A9 \u0434\u043E\u043C\\", L""}) {
    for (const TemporaryNameCase& c : cases) {
      EXPECT_EQ(temporaryFileFor(folder + c.name, c.attempt), folder + c.expected)
          << shown(folder) << " " << c.name.size() << " " << c.attempt;
    }
  }
  for (std::size_t length = 1; length <= 300; ++length) {
    for (int attempt : {0, 1, 10, kTemporaryNames - 1}) {
      const std::wstring name(length, L'a');
      const std::wstring temporary = temporaryFileFor(L"C:\\x\\" + name, attempt);
      const std::wstring suffix = L".tmp" + (attempt ? std::to_wstring(attempt) : L"");
      ASSERT_LE(temporary.size() - 5, kLongestFileName) << length << " " << attempt;
      ASSERT_EQ(temporary.substr(temporary.size() - suffix.size()), suffix);
      ASSERT_EQ(temporary.substr(0, 5 + std::min(length, kLongestFileName - suffix.size())),
                L"C:\\x\\" + name.substr(0, kLongestFileName - suffix.size()));
    }
  }
}

class LongFileName : public SettingsFileWrite, public testing::WithParamInterface<std::size_t> {};

TEST_P(LongFileName, IsWrittenAndLeavesTheFileAtItsTemporaryNameAlone) {
  const std::string name = std::string(GetParam() - 4, 'n') + ".log";
  target = wideText(folder.file(name));
  const std::wstring held = temporaryFileFor(full());
  writeFileBytes(held, "someone's");
  makeReadOnly(codePageText(held));
  std::vector<std::string> expected{name,
                                    codePageText(platform::fileNameOf(held)) + " (read-only)"};
  std::sort(expected.begin(), expected.end());
  for (const std::string& bytes : {kOld, kNew}) {
    EXPECT_EQ(errorOf(realFiles(), bytes), L"");
    EXPECT_EQ(readFileBytes(target), bytes);
    EXPECT_EQ(readFileBytes(held), "someone's");
    EXPECT_EQ(folderListing(folder.path()), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(NameLengths, LongFileName,
                         testing::Values(std::size_t{200}, std::size_t{250}, std::size_t{251},
                                         std::size_t{252}, std::size_t{253}, std::size_t{254},
                                         std::size_t{255}));

TEST_F(SettingsFileWrite, CreateOrReplaceFailureRaisesCannotCreateFile) {
  const std::wstring expected = L"Cannot create file \"" + full() + L"\". The disk is full";
  for (bool create : {true, false}) {
    FaultyFileSystem faulty(realFiles());
    faulty.failCreate = create;
    faulty.failReplace = !create;
    writeFileBytes(target, kOld);
    EXPECT_EQ(errorOf(faulty, kNew), expected) << (create ? "create" : "replace");
    EXPECT_EQ(faulty.createsTried.size(), 1u);
    EXPECT_EQ(readFileBytes(target), kOld);
    EXPECT_FALSE(temporaryLeft());
  }
}

TEST_F(SettingsFileWrite, UnreadableFileRaisesCannotOpenFile) {
  FaultyFileSystem faulty(realFiles());
  faulty.failRead = true;
  faulty.reason = L"Access denied";
  writeFileBytes(target, kOld);
  try {
    readWholeFile(faulty, target);
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& e) {
    EXPECT_EQ(messageOf(e), L"Cannot open file \"" + full() + L"\". Access denied");
  }
  EXPECT_EQ(readWholeFile(realFiles(), target), kOld);
}

// A folder whose name no single code page spells is used like any other: written whole, read
// back, and named letter for letter when a write fails.
TEST(AnyFolderName, IsWrittenReadAndNamedWholeInAMessage) {
  ScratchFolder folder(L"omega \u03A9 \u0434\u043E\u043C \u65E5");
  const std::wstring target = folder.wideFile(L"config.xml");
  writeWholeFile(realFiles(), target, kOld);
  writeWholeFile(realFiles(), target, kNew);
  EXPECT_EQ(readWholeFile(realFiles(), target), kNew);
  EXPECT_EQ(readFileBytes(target), kNew);
  EXPECT_EQ(folderListing(folder.widePath()), std::vector<std::string>{"config.xml"});
  FaultyFileSystem faulty(realFiles());
  faulty.failCreate = true;
  try {
    writeWholeFile(faulty, target, kOld);
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& e) {
    EXPECT_EQ(messageOf(e), L"Cannot create file \"" + target + L"\". The disk is full");
  }
  EXPECT_EQ(readFileBytes(target), kNew);
}

TEST_F(SettingsFileWrite, DocumentSavedToAFileLoadsBack) {
  XmlDocument saved;
  saved.setName("Ombrelis");
  saved.appendChild(std::make_unique<XmlElement>("EmailAddr")).setText("a <b@c.d>");
  saved.appendChild(std::make_unique<XmlElement>("SoundPath")).setText("C:\\x & y.wav");
  saved.saveToFile(target, realFiles());
  EXPECT_EQ(readFileBytes(target), saved.saveToText());
  XmlDocument loaded;
  loaded.loadFromFile(target, realFiles());
  EXPECT_EQ(dump(loaded), "Ombrelis{EmailAddr\"a <b@c.d>\",SoundPath\"C:\\x & y.wav\"}");
}

#ifdef _WIN32
// The path the real file system hands to the wide file functions: as it is while it and the
// full path made of it are below MAX_PATH, in the long-path form of that full path from there.
TEST(SystemPath, TakesTheLongFormOfTheFullPathFromMaxPathOn) {
  const std::wstring a200(200, L'a');
  const std::wstring b56(56, L'b');
  const std::wstring p259 = L"C:\\" + a200 + L"\\" + std::wstring(55, L'b');
  const std::wstring p260 = L"C:\\" + a200 + L"\\" + b56;
  ASSERT_EQ(p259.size(), 259u);
  ASSERT_EQ(p260.size(), 260u);
  const std::wstring omega = L"\u03A9\u0434";  // letters of no single code page
  // A current folder whose full path with "\config.xml.tmp" is 263 characters long.
  ScratchFolder scratch("wide path");
  const std::wstring deep = wideText(makeFolderOfLength(scratch.path(), 248));
  CurrentFolder inDeep(deep);

  struct Case {
    std::wstring path;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"C:\\x\\config.xml", L"C:\\x\\config.xml"},
      {L"C:/x/../config.xml", L"C:/x/../config.xml"},  // short: the system cleans it up itself
      {p259, p259},
      {p260, L"\\\\?\\" + p260},
      {L"C:\\" + a200 + L"\\sub\\..\\" + b56 + L"/c", L"\\\\?\\" + p260 + L"\\c"},
      {L"\\\\server\\share\\" + a200 + L"\\" + b56,
       L"\\\\?\\UNC\\server\\share\\" + a200 + L"\\" + b56},
      {L"\\\\?\\C:\\" + a200 + L"\\" + b56, L"\\\\?\\C:\\" + a200 + L"\\" + b56},
      {L"config.xml", L"config.xml"},  // its full path is 259 characters long
      {L"config.xml.tmp", L"\\\\?\\" + deep + L"\\config.xml.tmp"},
      {L"..\\" + a200, L"\\\\?\\" + deep.substr(0, deep.rfind(L'\\') + 1) + a200},
      {L"C:\\" + omega + L"\\config.xml", L"C:\\" + omega + L"\\config.xml"},
      {L"C:\\" + a200 + L"\\" + omega + std::wstring(54, L'b'),
       L"\\\\?\\C:\\" + a200 + L"\\" + omega + std::wstring(54, L'b')},
  };
  for (const Case& c : cases) {
    const std::wstring got = platform::systemPath(c.path);
    EXPECT_TRUE(got == c.expected) << shown(c.path) << "\n gives " << shown(got);
  }
}

TEST_F(SettingsFileWrite, ReadOnlyFileCannotBeReplaced) {
  writeFileBytes(target, kOld);
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::wstring prefix = L"Cannot create file \"" + full() + L"\". ";
  const std::wstring error = errorOf(realFiles(), kNew);
  EXPECT_EQ(error.substr(0, prefix.size()), prefix);
  EXPECT_GT(error.size(), prefix.size());  // the system's reason follows
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SettingsFileWrite, FileHeldExclusivelyCannotBeOpened) {
  writeFileBytes(target, kOld);
  HANDLE held = CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::wstring prefix = L"Cannot open file \"" + full() + L"\". ";
  try {
    XmlDocument doc;
    doc.loadFromFile(target, realFiles());
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& e) {
    const std::wstring error = messageOf(e);
    EXPECT_EQ(error.substr(0, prefix.size()), prefix);
    EXPECT_GT(error.size(), prefix.size());
    EXPECT_NE(error.back(), L'.');  // the error display adds its own full stop
  }
  CloseHandle(held);
}
#endif

}  // namespace
