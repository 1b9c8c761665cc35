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
#include "platform/portable/PlatformError.h"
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

class SettingsFileWrite : public testing::Test {
 protected:
  std::string errorOf(IFileSystem& fs, const std::string& bytes) {
    try {
      writeWholeFile(fs, target, bytes);
    } catch (const PlatformError& e) {
      return e.what();
    }
    return "";
  }
  bool temporaryLeft() const {
    return std::filesystem::exists(temporaryFileFor(realFiles().fullPath(target)));
  }

  ScratchFolder folder{"settings file"};
  std::string target = folder.file("config.xml");
};

TEST_F(SettingsFileWrite, ReplacesTheWholeFileAndLeavesNoTemporary) {
  writeFileBytes(target, kNew + kNew);  // longer than the new text: no old tail may remain
  EXPECT_EQ(errorOf(realFiles(), kOld), "");
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());
  std::filesystem::remove(target);
  EXPECT_EQ(errorOf(realFiles(), kNew), "");
  EXPECT_EQ(readFileBytes(target), kNew);
}

class ShortWrite : public SettingsFileWrite, public testing::WithParamInterface<std::size_t> {};

TEST_P(ShortWrite, RaisesStreamWriteErrorAndKeepsTheOldFileWhole) {
  FaultyFileSystem faulty(realFiles());
  faulty.writeBudget = GetParam();
  writeFileBytes(target, kOld);
  EXPECT_EQ(errorOf(faulty, kNew), "Stream write error");
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());

  std::filesystem::remove(target);
  EXPECT_EQ(errorOf(faulty, kNew), "Stream write error");
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(temporaryLeft());
}

INSTANTIATE_TEST_SUITE_P(CutPoints, ShortWrite,
                         testing::Values(std::size_t{0}, std::size_t{1}, kNew.size() / 2,
                                         kNew.size() - 1));

// ---- A text in pieces ----

// kNew in two pieces, cut where the text under it is: the write goes on across the cut.
const std::string_view kHead = std::string_view(kNew).substr(0, 300);
const std::string_view kTail = std::string_view(kNew).substr(300);

std::string errorOfPieces(IFileSystem& fs, const std::string& target,
                          const std::vector<std::string_view>& pieces) {
  try {
    writeWholeFile(fs, target, pieces);
  } catch (const PlatformError& e) {
    return e.what();
  }
  return "";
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
    EXPECT_EQ(errorOfPieces(realFiles(), target, pieces), "") << pieces.size();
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
  EXPECT_EQ(errorOfPieces(faulty, target, {kHead, "", kTail}), "Stream write error");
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
  std::filesystem::remove(target);
  EXPECT_THROW(writeWholeFile(faulty, target, kNew), std::bad_alloc);
  EXPECT_FALSE(std::filesystem::exists(target));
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
  std::string error;  // "<full>" stands for the target's full path
};

void PrintTo(const LeftoverCase& c, std::ostream* os) {
  *os << c.what;
}

class FilesAtTheTemporaryNames : public SettingsFileWrite,
                                 public testing::WithParamInterface<LeftoverCase> {};

TEST_P(FilesAtTheTemporaryNames, SurviveTheWriteByteForByte) {
  const LeftoverCase& c = GetParam();
  const std::string full = realFiles().fullPath(target);
  auto name = [&](int attempt) { return temporaryFileFor(full, attempt); };
  // Someone's read-only file, a file a killed write left, a folder, an empty file.
  writeFileBytes(name(0), "the user's own notes\r\n");
  makeReadOnly(name(0));
  writeFileBytes(name(1), "half a fi");
  std::filesystem::create_directory(name(2));
  writeFileBytes(name(2) + "/inside", "in the folder");
  writeFileBytes(name(3), "");
  const std::vector<std::string> planted = folderListing(folder.path());

  FaultyFileSystem faulty(realFiles());
  if (c.fault) c.fault(faulty);
  for (bool targetThere : {true, false}) {
    if (targetThere) writeFileBytes(target, kOld);
    std::string error = c.error;
    if (const auto at = error.find("<full>"); at != std::string::npos) error.replace(at, 6, full);
    EXPECT_EQ(errorOf(faulty, kNew), error) << targetThere;

    EXPECT_EQ(readFileBytes(name(0)), "the user's own notes\r\n");
    EXPECT_EQ(readFileBytes(name(1)), "half a fi");
    EXPECT_EQ(readFileBytes(name(2) + "/inside"), "in the folder");
    EXPECT_EQ(readFileBytes(name(3)), "");
    // Nothing else is left beside them: the temporary file went into place or was removed.
    std::vector<std::string> expected = planted;
    if (targetThere || c.error.empty()) expected.insert(expected.begin(), "config.xml");
    EXPECT_EQ(folderListing(folder.path()), expected) << targetThere;
    if (targetThere) {
      EXPECT_EQ(readFileBytes(target), c.error.empty() ? kNew : kOld);
    }
    std::filesystem::remove(target);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FilesAtTheTemporaryNames,
    testing::Values(LeftoverCase{"no fault", nullptr, ""},
                    LeftoverCase{"short write", [](FaultyFileSystem& f) { f.writeBudget = 10; },
                                 "Stream write error"},
                    LeftoverCase{"replace refused",
                                 [](FaultyFileSystem& f) { f.failReplace = true; },
                                 "Cannot create file \"<full>\". The disk is full"},
                    LeftoverCase{"create refused", [](FaultyFileSystem& f) { f.failCreate = true; },
                                 "Cannot create file \"<full>\". The disk is full"}));

TEST_F(SettingsFileWrite, EveryTemporaryNameHeldRaisesCannotCreateFileAndTouchesNone) {
  const std::string full = realFiles().fullPath(target);
  writeFileBytes(target, kOld);
  for (int n = 0; n < kTemporaryNames; ++n)
    writeFileBytes(temporaryFileFor(full, n), "left " + std::to_string(n));
  const std::string prefix = "Cannot create file \"" + full + "\". ";
  const std::string error = errorOf(realFiles(), kNew);
  EXPECT_EQ(error.substr(0, prefix.size()), prefix);
  EXPECT_GT(error.size(), prefix.size());  // the system's reason follows
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_EQ(folderListing(folder.path()).size(), std::size_t(kTemporaryNames) + 1)
      << "no name past the last one is tried";

  // The last name free again: the write takes it and goes through.
  const std::string last = temporaryFileFor(full, kTemporaryNames - 1);
  std::filesystem::remove(last);
  EXPECT_EQ(errorOf(realFiles(), kNew), "");
  EXPECT_EQ(readFileBytes(target), kNew);
  EXPECT_FALSE(std::filesystem::exists(last));
  for (int n = 0; n < kTemporaryNames - 1; ++n)
    ASSERT_EQ(readFileBytes(temporaryFileFor(full, n)), "left " + std::to_string(n)) << n;
}

TEST_F(SettingsFileWrite, MissingFolderRaisesCannotCreateFileAndMakesNothing) {
  target = folder.file("gone") + "/config.xml";
  const std::string prefix = "Cannot create file \"" + realFiles().fullPath(target) + "\". ";
  const std::string error = errorOf(realFiles(), kNew);
  EXPECT_EQ(error.substr(0, prefix.size()), prefix);
  EXPECT_GT(error.size(), prefix.size());
  EXPECT_TRUE(folderListing(folder.path()).empty());
}

// ---- Long names ----

struct TemporaryNameCase {
  std::string name;
  int attempt;
  std::string expected;  // the temporary file's name
};

TEST(TemporaryFileFor, KeepsTheFolderAndStaysWithinTheFileNameLimit) {
  const std::string n251(251, 'n');
  const TemporaryNameCase cases[] = {
      {"config.xml", 0, "config.xml.tmp"},
      {"config.xml", 1, "config.xml.tmp1"},
      {"notes.txt", 999, "notes.txt.tmp999"},
      {n251, 0, n251 + ".tmp"},                               // 255 bytes: as it is
      {n251 + "x", 0, n251 + ".tmp"},                         // 256: cut
      {n251 + "xyzw", 12, std::string(249, 'n') + ".tmp12"},  // cut to make room for the digits
      {std::string(300, 'n'), 999, std::string(248, 'n') + ".tmp999"},
      // Never cut inside a character: back to just after a 7-bit one.
      {std::string(249, 'n') + "\xE9\xE9\xE9", 0, std::string(249, 'n') + ".tmp"},
      {"a" + std::string(300, '\x82'), 0, "a.tmp"},
  };
  for (const char* folder : {"C:\\Data\\", "\\\\server\\share\\logs\\", "/tmp/x/", ""}) {
    for (const TemporaryNameCase& c : cases) {
      EXPECT_EQ(temporaryFileFor(folder + c.name, c.attempt), folder + c.expected)
          << folder << " " << c.name.size() << " " << c.attempt;
    }
  }
  for (std::size_t length = 1; length <= 300; ++length) {
    for (int attempt : {0, 1, 10, kTemporaryNames - 1}) {
      const std::string name(length, 'a');
      const std::string temporary = temporaryFileFor("C:\\x\\" + name, attempt);
      const std::string suffix = ".tmp" + (attempt ? std::to_string(attempt) : "");
      ASSERT_LE(temporary.size() - 5, kLongestFileName) << length << " " << attempt;
      ASSERT_EQ(temporary.substr(temporary.size() - suffix.size()), suffix);
      ASSERT_EQ(temporary.substr(0, 5 + std::min(length, kLongestFileName - suffix.size())),
                "C:\\x\\" + name.substr(0, kLongestFileName - suffix.size()));
    }
  }
}

class LongFileName : public SettingsFileWrite, public testing::WithParamInterface<std::size_t> {};

TEST_P(LongFileName, IsWrittenAndLeavesTheFileAtItsTemporaryNameAlone) {
  const std::string name = std::string(GetParam() - 4, 'n') + ".log";
  target = folder.file(name);
  const std::string full = realFiles().fullPath(target);
  const std::string held = temporaryFileFor(full);
  writeFileBytes(held, "someone's");
  makeReadOnly(held);
  std::vector<std::string> expected{name,
                                    held.substr(held.find_last_of("\\/") + 1) + " (read-only)"};
  std::sort(expected.begin(), expected.end());
  for (const std::string& bytes : {kOld, kNew}) {
    EXPECT_EQ(errorOf(realFiles(), bytes), "");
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
  const std::string expected =
      "Cannot create file \"" + realFiles().fullPath(target) + "\". The disk is full";
  for (bool create : {true, false}) {
    FaultyFileSystem faulty(realFiles());
    faulty.failCreate = create;
    faulty.failReplace = !create;
    writeFileBytes(target, kOld);
    EXPECT_EQ(errorOf(faulty, kNew), expected) << (create ? "create" : "replace");
    EXPECT_EQ(readFileBytes(target), kOld);
    EXPECT_FALSE(temporaryLeft());
  }
}

TEST_F(SettingsFileWrite, UnreadableFileRaisesCannotOpenFile) {
  FaultyFileSystem faulty(realFiles());
  faulty.failRead = true;
  faulty.reason = "Access denied";
  writeFileBytes(target, kOld);
  try {
    readWholeFile(faulty, target);
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + realFiles().fullPath(target) + "\". Access denied");
  }
  EXPECT_EQ(readWholeFile(realFiles(), target), kOld);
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
TEST(WidePath, TakesTheLongFormOfTheFullPathFromMaxPathOn) {
  auto wide = [](const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); };
  const std::string a200(200, 'a');
  const std::string b56(56, 'b');
  const std::string p259 = "C:\\" + a200 + "\\" + std::string(55, 'b');
  const std::string p260 = "C:\\" + a200 + "\\" + b56;
  ASSERT_EQ(p259.size(), 259u);
  ASSERT_EQ(p260.size(), 260u);
  // A current folder whose full path with "\config.xml.tmp" is 263 characters long.
  ScratchFolder scratch("wide path");
  const std::string deep = makeFolderOfLength(scratch.path(), 248);
  CurrentFolder inDeep(deep);

  struct Case {
    std::string path;
    std::wstring expected;
  };
  const Case cases[] = {
      {"C:\\x\\config.xml", L"C:\\x\\config.xml"},
      {"C:/x/../config.xml", L"C:/x/../config.xml"},  // short: the system cleans it up itself
      {p259, wide(p259)},
      {p260, L"\\\\?\\" + wide(p260)},
      {"C:\\" + a200 + "\\sub\\..\\" + b56 + "/c", L"\\\\?\\" + wide(p260) + L"\\c"},
      {"\\\\server\\share\\" + a200 + "\\" + b56,
       L"\\\\?\\UNC\\server\\share\\" + wide(a200) + L"\\" + wide(b56)},
      {"\\\\?\\C:\\" + a200 + "\\" + b56, L"\\\\?\\C:\\" + wide(a200) + L"\\" + wide(b56)},
      {"config.xml", L"config.xml"},  // its full path is 259 characters long
      {"config.xml.tmp", L"\\\\?\\" + wide(deep) + L"\\config.xml.tmp"},
      {"..\\" + a200, L"\\\\?\\" + wide(deep.substr(0, deep.rfind('\\') + 1)) + wide(a200)},
  };
  for (const Case& c : cases) {
    const std::wstring got = platform::widePath(c.path);
    EXPECT_TRUE(got == c.expected) << c.path << "\n gives " << std::string(got.begin(), got.end());
  }
}

TEST_F(SettingsFileWrite, ReadOnlyFileCannotBeReplaced) {
  writeFileBytes(target, kOld);
  ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string prefix = "Cannot create file \"" + realFiles().fullPath(target) + "\". ";
  const std::string error = errorOf(realFiles(), kNew);
  EXPECT_EQ(error.substr(0, prefix.size()), prefix);
  EXPECT_GT(error.size(), prefix.size());  // the system's reason follows
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SettingsFileWrite, FileHeldExclusivelyCannotBeOpened) {
  writeFileBytes(target, kOld);
  HANDLE held = CreateFileA(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string prefix = "Cannot open file \"" + realFiles().fullPath(target) + "\". ";
  try {
    XmlDocument doc;
    doc.loadFromFile(target, realFiles());
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& e) {
    const std::string error = e.what();
    EXPECT_EQ(error.substr(0, prefix.size()), prefix);
    EXPECT_GT(error.size(), prefix.size());
    EXPECT_NE(error.back(), '.');  // the error display adds its own full stop
  }
  CloseHandle(held);
}
#endif

}  // namespace
