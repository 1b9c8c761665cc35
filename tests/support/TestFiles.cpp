/*
 * Gives tests real files and folders, and ways to make file operations fail. realFiles gives the
 * platform's file system on Windows and, elsewhere, a version built on the C library with the same
 * interface. ScratchFolder makes a folder with a name not yet taken, under the temporary folder or
 * a given parent, and removes it with all it holds when it goes; anything left is reported as a
 * test failure. CurrentFolder switches the working folder for a scope, and the text helpers move
 * between narrow text (the code page on Windows, UTF-8 elsewhere) and wide text. FaultyFileSystem
 * wraps another file system and fails, throws or shortens writes as its public flags say.
 */
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/portable/Text.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/SystemText.h"

using platform::Seam;
#else
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

using platform::IFileSystem;
using platform::IWriteFile;

namespace {

#ifndef _WIN32
// A path as the host's C library takes it: UTF-8.
std::string onHost(const std::wstring& path) {
  return platform::utf8Of(path);
}

std::wstring reasonText(int error) {
  return wideText(std::strerror(error));
}

// The host's files through the C library, standing in for the Win32 calls in native builds.
class StdWriteFile : public IWriteFile {
 public:
  explicit StdWriteFile(std::FILE* f) : f_(f) {}
  // close sets f_ to null, so a file is closed once, whether or not close was called first.
  ~StdWriteFile() override {
    if (f_) std::fclose(f_);
  }
  // The count is what fwrite wrote, which can be less than bytes.size(); a wrapper such as
  // ShortWriteFile relies on that count.
  std::size_t write(std::string_view bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), f_);
  }
  bool close(std::wstring& reason) override {
    const int rc = std::fclose(f_);
    f_ = nullptr;
    // errno is read right after fclose, before any other call can change it.
    if (rc != 0) reason = reasonText(errno);
    return rc == 0;
  }

 private:
  std::FILE* f_;
};

class StdFileSystem : public IFileSystem {
 public:
  // std::filesystem::absolute joins a relative name to the current folder.
  std::wstring fullPath(const std::wstring& name) override {
    return wideText(std::filesystem::absolute(onHost(name)).string());
  }
  bool exists(const std::wstring& path) override {
    std::error_code ec;
    return std::filesystem::is_regular_file(onHost(path), ec);
  }
  bool readAll(const std::wstring& path, std::string& bytes, std::wstring& reason) override {
    std::FILE* f = std::fopen(onHost(path).c_str(), "rb");
    if (!f) {
      reason = reasonText(errno);
      return false;
    }
    bytes.clear();
    // The file is read in 4096-byte chunks until fread gives nothing more.
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return true;
  }
  std::unique_ptr<IWriteFile> createNew(const std::wstring& path, bool& taken,
                                        std::wstring& reason) override {
    std::FILE* f = std::fopen(onHost(path).c_str(), "wbx");  // "x": only a file that did not exist
    if (!f) {
      // taken separates "the name exists" from every other failure, such as a missing folder,
      // which only sets the reason.
      taken = errno == EEXIST;
      reason = reasonText(errno);
      return nullptr;
    }
    return std::make_unique<StdWriteFile>(f);
  }
  bool replace(const std::wstring& source, const std::wstring& target,
               std::wstring& reason) override {
    if (std::rename(onHost(source).c_str(), onHost(target).c_str()) == 0) return true;
    reason = reasonText(errno);
    return false;
  }
  // The result of std::remove is discarded, so removing a missing file passes silently.
  void remove(const std::wstring& path) override { std::remove(onHost(path).c_str()); }

  MoveOutcome moveToNewName(const std::wstring& source, const std::wstring& target,
                            std::wstring& reason) override {
    // The host's rename replaces; a test and a rename are enough for one test at a time.
    std::error_code ec;
    // symlink_status counts a link at the target as taken, even a link whose target is gone.
    if (std::filesystem::exists(std::filesystem::symlink_status(onHost(target), ec))) {
      reason = reasonText(EEXIST);
      return MoveOutcome::nameTaken;
    }
    if (std::rename(onHost(source).c_str(), onHost(target).c_str()) == 0) return MoveOutcome::moved;
    reason = reasonText(errno);
    return MoveOutcome::failed;
  }
  // The result is true only when the path exists and the owner's write bit is clear. A missing
  // path or a status error gives false.
  bool readOnly(const std::wstring& path) override {
    std::error_code ec;
    const auto status = std::filesystem::status(onHost(path), ec);
    return !ec && std::filesystem::exists(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) ==
               std::filesystem::perms::none;
  }
};
#endif

// Writes up to a budget and then stops short, as a full disk does, or raises std::bad_alloc, as
// the memory running out does.
class ShortWriteFile : public IWriteFile {
 public:
  // The budget counts bytes across all writes to the file. With a budget of 10, two writes of 6
  // pass 6 bytes and then 4.
  ShortWriteFile(std::unique_ptr<IWriteFile> inner, std::size_t budget, bool outOfMemory)
      : inner_(std::move(inner)), budget_(budget), outOfMemory_(outOfMemory) {}
  std::size_t write(std::string_view bytes) override {
    const std::size_t n = std::min(bytes.size(), budget_);
    budget_ -= n;
    const std::size_t written = inner_->write(bytes.substr(0, n));
    // The bytes within the budget reach the inner file before the throw, so the file holds what an
    // interrupted write would leave.
    if (outOfMemory_ && n < bytes.size()) throw std::bad_alloc();
    return written;
  }
  bool close(std::wstring& reason) override { return inner_->close(reason); }

 private:
  std::unique_ptr<IWriteFile> inner_;
  std::size_t budget_;
  bool outOfMemory_;
};

}  // namespace

// On Windows this is whatever instance stands behind the seam at the call. Elsewhere it is one
// StdFileSystem kept for the whole process.
IFileSystem& realFiles() {
#ifdef _WIN32
  return Seam<IFileSystem>::get();
#else
  static StdFileSystem files;
  return files;
#endif
}

namespace {

// The name of the next scratch folder: the process and a count make it its own among the
// suites that run side by side.
std::wstring scratchName(const std::wstring& purpose) {
  // One count serves every purpose in the process. Names come out as "ombrelis settings 4120-0",
  // then "-1", and so on.
  static int made = 0;
#ifdef _WIN32
  const unsigned long process = GetCurrentProcessId();
#else
  const long process = static_cast<long>(getpid());
#endif
  return L"ombrelis " + purpose + L" " + std::to_wstring(process) + L"-" + std::to_wstring(made++);
}

// Names left over from an earlier run of a process with the same number are stepped over.
constexpr int kNamesTried = 1000;

#ifdef _WIN32

// A folder as the wide calls take it.
std::wstring hostFolder(const std::string& path) {
  return platform::wideFromCodePage(path);
}

std::string reasonOf(DWORD error) {
  return platform::utf8Of(platform::systemErrorWideText(error));
}

// A full path in the form the wide calls take at any length.
std::wstring longForm(const std::wstring& full) {
  // "C:\a" becomes "\\?\C:\a" and "\\srv\share\a" becomes "\\?\UNC\srv\share\a". A path that
  // already has the prefix is kept as it is.
  if (full.starts_with(L"\\\\?\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// The path as a person reads it: without the long-path prefix.
std::string shownPath(const std::wstring& path) {
  // This reverses longForm, so messages show "C:\a" or "\\srv\share\a".
  if (path.starts_with(L"\\\\?\\UNC\\")) return platform::utf8Of(L"\\\\" + path.substr(8));
  if (path.starts_with(L"\\\\?\\")) return platform::utf8Of(path.substr(4));
  return platform::utf8Of(path);
}

// A full path without a trailing separator, each of its names in its long form.
std::wstring fullLongPath(const std::wstring& path) {
  std::wstring full(32768, L'\0');
  DWORD length =
      GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  // A return of zero is a failure. A return not below the buffer size is the size the path would
  // have needed. Both throw.
  if (length == 0 || length >= full.size()) {
    throw std::runtime_error("cannot make a scratch folder in " + shownPath(path) + ": " +
                             reasonOf(GetLastError()));
  }
  full.resize(length);
  // The system's temporary folder may be given in short names; a user sees the long ones.
  std::wstring longNames(32768, L'\0');
  // The call is given the long form so paths beyond MAX_PATH work. If it fails, the full path from
  // the first step is kept, and any prefix it returned is dropped so the result stays plain.
  length = GetLongPathNameW(longForm(full).c_str(), longNames.data(),
                            static_cast<DWORD>(longNames.size()));
  if (length > 0 && length < longNames.size()) {
    longNames.resize(length);
    full = longNames.starts_with(L"\\\\?\\") ? longNames.substr(4) : longNames;
  }
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  if (full.back() == L'\\') full.pop_back();  // a drive's root, "C:\"
  return full;
}

std::wstring makeScratchFolder(const std::wstring& purpose, const std::wstring& parent) {
  const std::wstring base = fullLongPath(parent);
  for (int attempt = 0; attempt < kNamesTried; ++attempt) {
    const std::wstring folder = base + L"\\" + scratchName(purpose);
    // ERROR_ALREADY_EXISTS is read as a name left from an earlier run, and the next count is
    // tried. Any other error throws at once.
    if (CreateDirectoryW(longForm(folder).c_str(), nullptr)) return folder;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) {
      throw std::runtime_error("cannot make the scratch folder " + shownPath(folder) + ": " +
                               reasonOf(error));
    }
  }
  throw std::runtime_error("cannot make a scratch folder in " + shownPath(base) +
                           ": every name tried is taken");
}

std::wstring systemTemporaryFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  // GetTempPathW returns a length without the terminator when it succeeds. A return above MAX_PATH
  // + 1 could not have fitted the buffer with its terminator, so it counts as a failure, as zero
  // does.
  const DWORD length = GetTempPathW(MAX_PATH + 2, buffer);
  if (length == 0 || length > MAX_PATH + 1) {
    throw std::runtime_error("no temporary folder for a scratch folder: " +
                             reasonOf(GetLastError()));
  }
  return std::wstring(buffer, length);
}

// Keeps the first thing that could not be removed, and why.
void noteFailure(std::string& failure, const std::wstring& path, DWORD error) {
  // Later failures are dropped, so the message names the first thing that stayed.
  if (failure.empty()) failure = shownPath(path) + ": " + reasonOf(error);
}

void clearReadOnly(const std::wstring& path, DWORD attributes) {
  // Deleting fails on a read-only file or folder, so the attribute is cleared before each removal.
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// Removes a folder (in the long-path form) with all it holds, whatever the length of a path in
// it; a link to a folder is removed, never followed.
void removeTree(const std::wstring& folder, std::string& failure) {
  // All entries are gathered and the search closed before anything is removed. No listing is
  // changed while it is still open, and the recursion holds no search handle per level.
  std::vector<WIN32_FIND_DATAW> entries;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  // If the search cannot start, the folder is treated as empty, and the final RemoveDirectoryW
  // reports why it stays.
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") entries.push_back(found);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  for (const WIN32_FIND_DATAW& entry : entries) {
    const std::wstring child = folder + L"\\" + entry.cFileName;
    clearReadOnly(child, entry.dwFileAttributes);
    const bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // A folder that is a reparse point, such as a link or a junction, is removed with
    // RemoveDirectoryW rather than entered. That leaves what it points to untouched.
    if (isFolder && !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      removeTree(child, failure);
    } else if (!(isFolder ? RemoveDirectoryW(child.c_str()) : DeleteFileW(child.c_str()))) {
      noteFailure(failure, child, GetLastError());
    }
  }
  // The folder's own read-only attribute is cleared last, just before the folder itself is
  // removed.
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) clearReadOnly(folder, attributes);
  if (!RemoveDirectoryW(folder.c_str())) noteFailure(failure, folder, GetLastError());
}

// Gives what could not be removed, or "" when the folder is gone.
std::string removeScratchFolder(const std::wstring& path) {
  const std::wstring folder = longForm(path);
  std::string failure;
  // A folder that no longer exists counts as removed and gives "".
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) return failure;
  removeTree(folder, failure);
  return failure;
}

#else

std::filesystem::path hostFolder(const std::string& path) {
  return path;
}

std::wstring makeScratchFolder(const std::wstring& purpose, const std::filesystem::path& parent) {
  for (int attempt = 0; attempt < kNamesTried; ++attempt) {
    const std::filesystem::path folder = parent / platform::utf8Of(scratchName(purpose));
    std::error_code ec;
    // create_directory returns false with no error when the name exists, so the loop tries the
    // next count. A set error throws.
    if (std::filesystem::create_directory(folder, ec)) return wideText(folder.string());
    if (ec) {
      throw std::runtime_error("cannot make the scratch folder " + folder.string() + ": " +
                               ec.message());
    }
  }
  throw std::runtime_error("cannot make a scratch folder in " + parent.string() +
                           ": every name tried is taken");
}

std::filesystem::path systemTemporaryFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) throw std::runtime_error("no temporary folder for a scratch folder: " + ec.message());
  return base;
}

void noteFailure(std::string& failure, const std::filesystem::path& path,
                 const std::error_code& ec) {
  if (failure.empty()) failure = path.string() + ": " + ec.message();
}

// Removes a folder with all it holds, folders without the owner's permissions included; a link
// is removed, never followed.
void removeTree(const std::filesystem::path& folder, std::string& failure) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // owner_all is added first, so a folder without read or execute permission can still be listed
  // and emptied. A failure here is left for the removals to report.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  std::vector<fs::path> children;
  // The listing stops at its first error. Whatever stays behind then shows up when the folder
  // itself cannot be removed.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    children.push_back(it->path());
  for (const fs::path& child : children) {
    // symlink_status makes a link to a folder count as a link, which is removed and never entered.
    if (fs::is_directory(fs::symlink_status(child, ec))) {
      removeTree(child, failure);
    } else if (!fs::remove(child, ec) && ec) {
      noteFailure(failure, child, ec);
    }
  }
  if (!fs::remove(folder, ec) && ec) noteFailure(failure, folder, ec);
}

std::string removeScratchFolder(const std::wstring& path) {
  std::string failure;
  std::error_code ec;
  const std::filesystem::path folder = hostPath(path);
  // symlink_status lets a link whose target is gone still count as present, so it is still
  // removed.
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) return failure;
  removeTree(folder, failure);
  return failure;
}

#endif

}  // namespace

ScratchFolder::ScratchFolder(const std::string& purpose)
    : path_(makeScratchFolder(wideText(purpose), systemTemporaryFolder())) {}

ScratchFolder::ScratchFolder(const std::wstring& purpose)
    : path_(makeScratchFolder(purpose, systemTemporaryFolder())) {}

ScratchFolder::ScratchFolder(const std::string& purpose, const std::string& parent)
    : path_(makeScratchFolder(wideText(purpose), hostFolder(parent))) {}

// ADD_FAILURE marks the running test as failed without throwing, so a folder that stays never
// escapes a destructor as an exception.
ScratchFolder::~ScratchFolder() {
  const std::string failure = removeScratchFolder(path_);
  if (!failure.empty()) {
    ADD_FAILURE() << "the scratch folder " << platform::utf8Of(path_) << " is left: " << failure;
  }
}

std::string ScratchFolder::file(const std::string& name) const {
  return path() + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

std::wstring ScratchFolder::wideFile(const std::wstring& name) const {
  return path_ + static_cast<wchar_t>(std::filesystem::path::preferred_separator) + name;
}

std::string fullPathOf(const std::string& name) {
  return codePageText(realFiles().fullPath(wideText(name)));
}

std::string temporaryFileOf(const std::string& fullPath, int attempt) {
  return codePageText(platform::temporaryFileFor(wideText(fullPath), attempt));
}

CurrentFolder::CurrentFolder(const std::string& folder) : CurrentFolder(wideText(folder)) {}

// The previous folder is saved before the switch. If either step fails the constructor throws, and
// the destructor never runs.
CurrentFolder::CurrentFolder(const std::wstring& folder) {
  std::error_code ec;
  previous_ = std::filesystem::current_path(ec);
  if (!ec) std::filesystem::current_path(hostPath(folder), ec);
  if (ec) {
    throw std::runtime_error("cannot make " + platform::utf8Of(folder) +
                             " the current folder: " + ec.message());
  }
}

CurrentFolder::~CurrentFolder() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  if (ec) {
    ADD_FAILURE() << "cannot go back to the folder " << previous_.string() << ": " << ec.message();
  }
}

std::wstring programPath() {
#ifdef _WIN32
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    // When the path does not fit, GetModuleFileNameW truncates it and returns the buffer size. A
    // full buffer is therefore doubled and the call repeated: 260, then 520, and so on.
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return std::wstring(path.data(), length);
    path.resize(path.size() * 2);
  }
#else
  return wideText(std::filesystem::read_symlink("/proc/self/exe").string());
#endif
}

std::wstring programFolder() {
  const std::wstring path = programPath();
  // The trailing separator is kept. With no separator, npos + 1 wraps to 0 and gives an empty
  // folder.
  return path.substr(0, path.find_last_of(std::filesystem::path::preferred_separator) + 1);
}

std::filesystem::path hostPath(const std::string& path) {
  return hostPath(wideText(path));
}

std::filesystem::path hostPath(const std::wstring& path) {
#ifdef _WIN32
  // From MAX_PATH on in the long-path form, which the wide calls take at any length.
  const bool drivePath = path.size() > 2 && path[1] == L':' && path[2] == L'\\';
  // Only drive-letter paths ("C:\...") of MAX_PATH characters or more get the prefix. Shorter,
  // relative and UNC paths pass unchanged.
  if (path.size() >= MAX_PATH && drivePath) return std::filesystem::path(L"\\\\?\\" + path);
  return std::filesystem::path(path);
#else
  return std::filesystem::path(platform::utf8Of(path));
#endif
}

#ifdef _WIN32
std::wstring wideText(const std::string& text) {
  return platform::wideFromCodePage(text);
}

std::string codePageText(const std::wstring& text) {
  const std::optional<std::string> narrow = platform::codePageFromWide(text);
  // A character the code page cannot represent throws rather than being replaced.
  if (!narrow) {
    throw std::runtime_error("the code page has no character for one of " + platform::utf8Of(text));
  }
  return *narrow;
}
#else
std::wstring wideText(const std::string& text) {
  // UTF-8 to UTF-32; a byte that begins no character stands for itself.
  std::wstring wide;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // A lead byte from 0xF0 has three continuation bytes, from 0xE0 two and from 0xC0 one. The
    // mask keeps its payload bits: "é" is C3 A9, so the lead gives 0x03, and (0x03 << 6) | 0x29 is
    // 0xE9.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    // A lead byte whose sequence would run past the end of the text is kept as a character by
    // itself.
    if (extra > 0 && i + extra >= text.size()) {
      wide += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    for (int k = 1; k <= extra; ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    wide += static_cast<wchar_t>(c);
    i += 1 + extra;
  }
  return wide;
}

std::string codePageText(const std::wstring& text) {
  return platform::utf8Of(text);
}
#endif

std::string readFileBytes(const std::string& path) {
  return readFileBytes(wideText(path));
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  writeFileBytes(wideText(path), bytes);
}

std::string readFileBytes(const std::wstring& path) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(hostPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(hostPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream is closed before the check, so a failure while flushing also throws.
  out.close();
  if (!out) throw std::runtime_error("cannot write the file " + platform::utf8Of(path));
}

std::string makeFolderOfLength(const std::string& base, std::size_t length) {
  constexpr std::size_t kPart = 60;  // each folder's own name at most this long
  // The length must exceed the base by at least two characters: one for a separator and one for a
  // name.
  if (length <= base.size() + 1) throw std::invalid_argument("folder shorter than its base");
  std::string folder = base;
  while (folder.size() < length) {
    std::size_t part = std::min(kPart, length - folder.size() - 1);
    // Never leave a rest too short for a separator and a name.
    if (length - folder.size() - 1 - part == 1) --part;
    folder += std::string(1, std::filesystem::path::preferred_separator) + std::string(part, 'd');
    std::error_code ec;
    // An existing folder gives no error, so a second call with the same arguments reuses the same
    // folders.
    std::filesystem::create_directory(hostPath(folder), ec);
    if (ec) throw std::runtime_error("cannot make the folder " + folder + ": " + ec.message());
  }
  if (folder.size() != length) throw std::logic_error("folder of the wrong length");
  return folder;
}

std::vector<std::string> folderListing(const std::string& folder) {
  return folderListing(wideText(folder));
}

std::vector<std::string> folderListing(const std::wstring& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(hostPath(folder))) {
    std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      // Folders are marked with a trailing backslash on every host. A file counts as read-only
      // when its owner write bit is clear.
      name += "\\";
    } else if ((entry.status().permissions() & std::filesystem::perms::owner_write) ==
               std::filesystem::perms::none) {
      name += " (read-only)";
    }
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void makeReadOnly(const std::string& path) {
  using std::filesystem::perms;
  std::filesystem::permissions(hostPath(path),
                               perms::owner_write | perms::group_write | perms::others_write,
                               std::filesystem::perm_options::remove);
}

bool FaultyFileSystem::readAll(const std::wstring& path, std::string& bytes, std::wstring& why) {
  // failRead is checked before readOutOfMemory. With neither flag set, the call goes to the
  // wrapped system.
  if (failRead) {
    why = reason;
    return false;
  }
  if (readOutOfMemory) throw std::bad_alloc();
  return inner_.readAll(path, bytes, why);
}

std::unique_ptr<IWriteFile> FaultyFileSystem::createNew(const std::wstring& path, bool& taken,
                                                        std::wstring& why) {
  // Each attempt is recorded before any failure, so a test can see every name that was tried.
  createsTried.push_back(path);
  if (failCreate) {
    taken = false;
    why = reason;
    return nullptr;
  }
  auto file = inner_.createNew(path, taken, why);
  // writeBudget is checked first. When both budgets are set, writes only stop short and never
  // raise std::bad_alloc.
  if (file && writeBudget)
    return std::make_unique<ShortWriteFile>(std::move(file), *writeBudget, false);
  if (file && memoryBudget)
    return std::make_unique<ShortWriteFile>(std::move(file), *memoryBudget, true);
  return file;
}

bool FaultyFileSystem::replace(const std::wstring& source, const std::wstring& target,
                               std::wstring& why) {
  if (failReplace) {
    why = reason;
    return false;
  }
  return inner_.replace(source, target, why);
}
