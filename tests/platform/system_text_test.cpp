// Texts the system writes, taken whole: a loaded module's path at any length (the mail library
// finds its settings file beside itself through it) and an error code's text.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "platform/Handles.h"
#include "platform/SystemText.h"
#include "platform/portable/Paths.h"

namespace {

// Removes a folder and everything in it through the wide calls in the long-path form, so that
// what lies past MAX_PATH below it goes too (the C library's removal stops short of it).
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileW(path.c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

class RemovedWhenDone {
 public:
  explicit RemovedWhenDone(const std::string& folder)
      : folder_(L"\\\\?\\" + hostPath(folder).wstring()) {}
  ~RemovedWhenDone() { RemoveTree(folder_); }
  RemovedWhenDone(const RemovedWhenDone&) = delete;
  RemovedWhenDone& operator=(const RemovedWhenDone&) = delete;

 private:
  std::wstring folder_;
};

// The library beside this test, copied under another name into folders that put the module's
// whole path on either side of MAX_PATH and of the buffer's first doubling, and far past both.
TEST(ModulePath, IsTheWholePathOfTheModulesFileHoweverLong) {
  const std::wstring library = platform::folderOf(platform::executablePath()) + L"SendMail_Lib.dll";
  const std::string name = "\\probe.dll";
  ScratchFolder scratch;
  for (const std::size_t length :
       {std::size_t{100}, std::size_t{MAX_PATH - 1}, std::size_t{MAX_PATH},
        std::size_t{MAX_PATH + 1}, std::size_t{2 * MAX_PATH - 1}, std::size_t{2 * MAX_PATH},
        std::size_t{700}}) {
    SCOPED_TRACE(length);
    const std::string base = scratch.file(std::to_string(length));
    std::filesystem::create_directory(hostPath(base));
    const RemovedWhenDone removed(base);
    const std::string path = makeFolderOfLength(base, length - name.size()) + name;
    ASSERT_EQ(path.size(), length);
    ASSERT_TRUE(CopyFileW(hostPath(library).c_str(), hostPath(path).c_str(), TRUE));
    const platform::UniqueModule module(LoadLibraryW(hostPath(path).c_str()));
    ASSERT_TRUE(module) << "error " << GetLastError();
    EXPECT_EQ(platform::modulePath(module.get()), wideText(path));
  }
}

// A module in a folder whose name no single code page spells: its path comes back letter for
// letter, so that what is found beside it is found.
TEST(ModulePath, KeepsEveryLetterOfTheFoldersName) {
  const std::wstring library = platform::folderOf(platform::executablePath()) + L"SendMail_Lib.dll";
  ScratchFolder scratch(L"module \u03A9 \u0434\u043E\u043C \u65E5\u672C");
  const std::wstring path = scratch.wideFile(L"\u00E9t\u00E9 probe.dll");
  ASSERT_TRUE(CopyFileW(library.c_str(), path.c_str(), TRUE));
  const platform::UniqueModule module(LoadLibraryW(path.c_str()));
  ASSERT_TRUE(module) << "error " << GetLastError();
  EXPECT_EQ(platform::modulePath(module.get()), path);
}

TEST(ModulePath, OfNoModuleIsTheExecutablesPath) {
  const std::wstring path = platform::executablePath();
  EXPECT_EQ(platform::modulePath(nullptr), path);
  EXPECT_EQ(path.substr(path.size() - 30), L"\\platform_system_text_test.exe");
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The system's own message, without its full stop and line break.
TEST(SystemErrorText, IsTheSystemsMessageWithoutItsEnd) {
  for (const DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_NOT_ENOUGH_MEMORY,
                           ERROR_SHARING_VIOLATION, ERROR_DISK_FULL}) {
    SCOPED_TRACE(code);
    wchar_t message[1024] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, message, 1024, nullptr);
    ASSERT_GT(length, 0u);
    std::wstring expected(message, length);
    expected.erase(expected.find_last_not_of(L".\r\n ") + 1);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(platform::systemErrorWideText(code), expected);
  }
}

TEST(SystemErrorText, ACodeWithoutAMessageIsNamedByItsNumber) {
  EXPECT_EQ(platform::systemErrorWideText(0x2FFFFFFF), L"System error 805306367");
}

}  // namespace
