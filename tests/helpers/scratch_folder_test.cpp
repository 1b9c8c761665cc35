// The tests' scratch folder and current folder: a folder of its own that goes with all it
// holds, and a loud failure, naming folder and reason, where one cannot be made or entered.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/portable/Text.h"

namespace {

namespace fs = std::filesystem;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

bool isFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(hostPath(path), ec);
}

// The same folder, whatever the spelling; without a separator at the end, which the C
// library's file status under Windows refuses.
bool sameFolder(const fs::path& a, const fs::path& b) {
  auto trimmed = [](fs::path path) {
    std::string text = path.string();
    while (text.size() > 1 && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    return fs::path(text);
  };
  return fs::equivalent(trimmed(a), trimmed(b));
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(hostPath(path), ec));
}

// A folder that no test may change: owner only reading and entering it.
void makeFolderReadOnly(const std::string& path) {
#ifdef _WIN32
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY)) << path;
#else
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
#endif
}

// What the exception says, or "" when none is thrown.
template <class Make>
std::string errorOf(Make make) {
  try {
    make();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// The failures that the call adds to the running test, caught rather than counted.
template <class Call>
std::vector<std::string> failuresOf(Call call) {
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    call();
  }
  std::vector<std::string> messages;
  for (int i = 0; i < results.size(); ++i)
    messages.push_back(results.GetTestPartResult(i).message());
  return messages;
}

// The text after the message's last ": ", where the system's reason stands.
std::string reasonIn(const std::string& message) {
  const std::size_t mark = message.rfind(": ");
  return mark == std::string::npos ? "" : message.substr(mark + 2);
}

TEST(ScratchFolder, IsAnEmptyFolderOfItsOwnInTheTemporaryFolder) {
  ScratchFolder a("alerts");
  ScratchFolder b("alerts");
  ScratchFolder c("caf\xE9 & co");  // a name in the code page, with blanks
  for (const ScratchFolder* folder : {&a, &b, &c}) {
    const std::string& path = folder->path();
    SCOPED_TRACE(path);
    ASSERT_TRUE(isFolder(path));
    EXPECT_TRUE(fs::is_empty(hostPath(path)));
    EXPECT_NE(path.back(), kSeparator);
    EXPECT_TRUE(sameFolder(hostPath(path).parent_path(), fs::temp_directory_path()));
    EXPECT_EQ(folder->file("config.xml"), path + kSeparator + "config.xml");
  }
  EXPECT_NE(a.path(), b.path());
  EXPECT_EQ(hostPath(a.path()).filename().string().rfind("ombrelis alerts ", 0), 0u) << a.path();
  EXPECT_EQ(hostPath(c.path()).filename().string().rfind("ombrelis caf", 0), 0u) << c.path();
  // Made in its parent as a file of its own, through the code page's name.
  writeFileBytes(c.file("inside.txt"), "bytes");
  EXPECT_EQ(readFileBytes(c.file("inside.txt")), "bytes");
}

TEST(ScratchFolder, IsMadeInTheParentItIsGiven) {
  ScratchFolder outer("outer");
  ScratchFolder inner("inner", outer.path());
  EXPECT_EQ(inner.path().rfind(outer.path() + kSeparator + "ombrelis inner ", 0), 0u)
      << inner.path();
  EXPECT_TRUE(isFolder(inner.path()));
  // A parent given with a separator at its end gives the same form of path.
  ScratchFolder again("inner", outer.path() + kSeparator);
  EXPECT_EQ(again.path().rfind(outer.path() + kSeparator + "ombrelis inner ", 0), 0u)
      << again.path();
}

// Whatever a test leaves in it goes with the folder: files and folders the test made read-only,
// folders nested past the plain path's limit and long names in them.
TEST(ScratchFolder, GoesWithEverythingInIt) {
  ScratchFolder outer("outer");
  std::optional<ScratchFolder> folder(std::in_place, "left", outer.path());
  const std::string path = folder->path();
  writeFileBytes(folder->file("plain.txt"), "plain");
  writeFileBytes(folder->file("read-only.txt"), "kept");
  makeReadOnly(folder->file("read-only.txt"));
  fs::create_directory(hostPath(folder->file("sub")));
  writeFileBytes(folder->file("sub" + std::string(1, kSeparator) + "inner.txt"), "inner");
  makeReadOnly(folder->file("sub" + std::string(1, kSeparator) + "inner.txt"));
  fs::create_directory(hostPath(folder->file("read-only folder")));
  writeFileBytes(folder->file("read-only folder" + std::string(1, kSeparator) + "f.txt"), "f");
  makeFolderReadOnly(folder->file("read-only folder"));
  fs::create_directory(hostPath(folder->file("empty")));
  for (std::size_t length : {259u, 260u, 300u, 600u}) {
    const std::string deep = makeFolderOfLength(folder->path(), length);
    writeFileBytes(deep + kSeparator + std::string(200, 'n') + ".txt", "deep");
    makeReadOnly(deep + kSeparator + std::string(200, 'n') + ".txt");
  }
  ASSERT_GT(folderListing(path).size(), 5u);

  EXPECT_THAT(failuresOf([&] { folder.reset(); }), IsEmpty());
  EXPECT_FALSE(exists(path));
  EXPECT_TRUE(fs::is_empty(hostPath(outer.path())));
}

TEST(ScratchFolder, ThatATestRemovedItselfIsNoFailure) {
  std::optional<ScratchFolder> folder(std::in_place, "gone");
  ASSERT_TRUE(fs::remove(hostPath(folder->path())));
  EXPECT_THAT(failuresOf([&] { folder.reset(); }), IsEmpty());
}

#ifndef _WIN32
// A link in the folder is removed, never followed: what it points to stays.
TEST(ScratchFolder, RemovesALinkWithoutFollowingIt) {
  ScratchFolder elsewhere("elsewhere");
  writeFileBytes(elsewhere.file("kept.txt"), "kept");
  std::optional<ScratchFolder> folder(std::in_place, "links");
  fs::create_directory_symlink(elsewhere.path(), folder->file("to folder"));
  fs::create_symlink(elsewhere.file("kept.txt"), folder->file("to file"));
  const std::string path = folder->path();
  EXPECT_THAT(failuresOf([&] { folder.reset(); }), IsEmpty());
  EXPECT_FALSE(exists(path));
  EXPECT_EQ(readFileBytes(elsewhere.file("kept.txt")), "kept");
}
#endif

TEST(ScratchFolder, ThatCannotBeMadeThrowsNamingTheFolderAndTheReason) {
  ScratchFolder outer("outer");
  writeFileBytes(outer.file("a file"), "");
  const std::string parents[] = {
      outer.file("missing"),
      outer.file("missing") + kSeparator + "deeper",
      outer.file("a file"),
  };
  for (const std::string& parent : parents) {
    SCOPED_TRACE(parent);
    const std::string error = errorOf([&] { ScratchFolder folder("never", parent); });
    EXPECT_EQ(
        error.rfind("cannot make the scratch folder " + parent + kSeparator + "ombrelis never ", 0),
        0u)
        << error;
    EXPECT_GT(reasonIn(error).size(), 3u) << error;
  }
  // Nothing was made on the way.
  EXPECT_EQ(folderListing(outer.path()), std::vector<std::string>{"a file"});
}

#ifdef _WIN32
// What cannot be removed (a file another handle holds without sharing its deletion) fails the
// test, naming it; the rest goes.
TEST(ScratchFolder, ThatCannotBeRemovedFailsTheTestNamingWhatIsLeft) {
  ScratchFolder outer("outer");
  std::optional<ScratchFolder> folder(std::in_place, "held", outer.path());
  writeFileBytes(folder->file("free.txt"), "free");
  const std::string held = folder->file("held.txt");
  writeFileBytes(held, "held");
  HANDLE handle = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  const std::string path = folder->path();
  EXPECT_THAT(failuresOf([&] { folder.reset(); }),
              ElementsAre(HasSubstr("the scratch folder " + path + " is left: " + held + ": ")));
  CloseHandle(handle);
  EXPECT_EQ(folderListing(path), std::vector<std::string>{"held.txt"});
}
#endif

TEST(CurrentFolder, IsTheFolderWhileItLivesAndTheOneBeforeAfter) {
  const fs::path before = fs::current_path();
  ScratchFolder folder("current");
  {
    CurrentFolder inFolder(folder.path());
    EXPECT_TRUE(sameFolder(fs::current_path(), hostPath(folder.path())));
    writeFileBytes("relative.txt", "here");
    {
      const std::string deep = makeFolderOfLength(folder.path(), 248);
      CurrentFolder inDeep(deep);
      EXPECT_TRUE(sameFolder(fs::current_path(), hostPath(deep)));
    }
    EXPECT_TRUE(sameFolder(fs::current_path(), hostPath(folder.path())));
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(readFileBytes(folder.file("relative.txt")), "here");
}

TEST(CurrentFolder, ThatCannotBeEnteredThrowsNamingItAndLeavesTheCurrentFolder) {
  const fs::path before = fs::current_path();
  ScratchFolder folder("current");
  writeFileBytes(folder.file("a file"), "");
  for (const std::string& target : {folder.file("missing"), folder.file("a file")}) {
    const std::string error = errorOf([&] { CurrentFolder in(target); });
    EXPECT_EQ(error.rfind("cannot make " + target + " the current folder: ", 0), 0u) << error;
    EXPECT_GT(reasonIn(error).size(), 3u) << error;
    EXPECT_EQ(fs::current_path(), before);
  }
}

TEST(TestFiles, AWriteThatFailsThrowsNamingTheFile) {
  ScratchFolder folder("writes");
  const std::string path = folder.file("missing") + kSeparator + "file.txt";
  EXPECT_EQ(errorOf([&] { writeFileBytes(path, "bytes"); }), "cannot write the file " + path);
  EXPECT_FALSE(exists(folder.file("missing")));
  EXPECT_EQ(readFileBytes(path), "");  // a file that cannot be read reads as empty
}

TEST(TestFiles, ProgramFolderHoldsTheRunningProgram) {
  const std::wstring path = programPath();
  const std::wstring folder = programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), static_cast<wchar_t>(kSeparator));
  EXPECT_EQ(path.rfind(folder, 0), 0u) << platform::utf8Of(path);
  EXPECT_EQ(path.find(static_cast<wchar_t>(kSeparator), folder.size()), std::wstring::npos)
      << platform::utf8Of(path);
  EXPECT_TRUE(fs::is_regular_file(hostPath(path))) << platform::utf8Of(path);
}

}  // namespace
