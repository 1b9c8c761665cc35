#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/portable/FileSeam.h"

// The real file system of the build: the Win32 one on Windows, the C library's on the host.
platform::IFileSystem& realFiles();

// A text of the code page in UTF-16, and back (on the host: UTF-8 and UTF-32). The way back
// throws std::runtime_error when the code page has no character for one of the text's.
std::wstring wideText(const std::string& text);
std::string codePageText(const std::wstring& text);

// A folder of its own, made empty under the system's temporary folder (or under `parent`) and
// named "ombrelis <purpose> <process>-<n>", with blanks as users' folders often have them. Its
// path is UTF-16, as the system names it, and without a trailing separator; path() gives it in
// the code page, for a folder whose name the code page can spell. At the end it is removed with
// everything in it, read-only files and folders and paths past the plain path's limit included;
// what cannot be removed fails the running test, naming it. A folder that cannot be made throws
// std::runtime_error naming the folder and the system's reason, so that the test or fixture asking
// for it fails at once with it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& purpose = "scratch");
  // A purpose with letters of any script, for a folder whose name the code page may lack.
  explicit ScratchFolder(const std::wstring& purpose);
  ScratchFolder(const std::string& purpose, const std::string& parent);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string path() const { return codePageText(path_); }
  const std::wstring& widePath() const { return path_; }
  // The full path of a name (or a relative path) in the folder.
  std::string file(const std::string& name) const;
  std::wstring wideFile(const std::wstring& name) const;

 private:
  std::wstring path_;
};

// The full path of a file name as the real file system makes it, and the temporary file a
// write tries beside a full path, both in the code page: for the tests whose folders it spells.
std::string fullPathOf(const std::string& name);
std::string temporaryFileOf(const std::string& fullPath, int attempt = 0);

// The process's current folder is `folder` for the object's lifetime; the one before is put
// back after. A folder that cannot be entered throws std::runtime_error naming it and the reason.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder);
  explicit CurrentFolder(const std::wstring& folder);
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// The full path of the running test program, and its folder ending in the separator.
std::wstring programPath();
std::wstring programFolder();

// Whole files by their path in the code page (of any length the host can reach). A file that
// cannot be read reads as empty; a write that fails throws std::runtime_error naming the file.
std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);
std::string readFileBytes(const std::wstring& path);
void writeFileBytes(const std::wstring& path, const std::string& bytes);

// A path in the code page, or in UTF-16, as the host's file library takes it.
std::filesystem::path hostPath(const std::string& path);
std::filesystem::path hostPath(const std::wstring& path);

// Makes a folder below `base` whose full path is exactly `length` characters long (nested
// folders, none of them near any limit of the folder calls), and gives its path.
std::string makeFolderOfLength(const std::string& base, std::size_t length);

// What a folder holds, as "name" for a file ("name (read-only)" when it is one) and "name\"
// for a folder, sorted.
std::vector<std::string> folderListing(const std::string& folder);
std::vector<std::string> folderListing(const std::wstring& folder);

// Marks a file read-only, as the system's file attribute or the owner's write permission.
void makeReadOnly(const std::string& path);

// Passes every call to another file system, and fails the ones a test asks for: a write that
// stops after a number of bytes or runs out of memory there, a create, a replace or a read
// that fails.
class FaultyFileSystem : public platform::IFileSystem {
 public:
  explicit FaultyFileSystem(platform::IFileSystem& inner) : inner_(inner) {}

  std::optional<std::size_t> writeBudget;  // bytes a created file takes before it stops short
  // Bytes a created file takes before its write raises std::bad_alloc, as the memory running
  // out on the way does.
  std::optional<std::size_t> memoryBudget;
  bool failCreate = false;
  bool failReplace = false;
  bool failRead = false;
  bool readOutOfMemory = false;  // the read raises std::bad_alloc, as a file too large does
  std::wstring reason = L"The disk is full";
  // The names the write tried to create, in order.
  std::vector<std::wstring> createsTried;

  std::wstring fullPath(const std::wstring& name) override { return inner_.fullPath(name); }
  bool exists(const std::wstring& path) override { return inner_.exists(path); }
  bool readAll(const std::wstring& path, std::string& bytes, std::wstring& why) override;
  std::unique_ptr<platform::IWriteFile> createNew(const std::wstring& path, bool& taken,
                                                  std::wstring& why) override;
  bool replace(const std::wstring& source, const std::wstring& target, std::wstring& why) override;
  void remove(const std::wstring& path) override { inner_.remove(path); }
  MoveOutcome moveToNewName(const std::wstring& source, const std::wstring& target,
                            std::wstring& why) override {
    return inner_.moveToNewName(source, target, why);
  }
  bool readOnly(const std::wstring& path) override { return inner_.readOnly(path); }

 private:
  platform::IFileSystem& inner_;
};
