#include "TestFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

#include "platform/FileSystem.h"

using platform::Seam;
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

using platform::IFileSystem;
using platform::IWriteFile;

namespace {

#ifndef _WIN32
// The host's files through the C library, standing in for the Win32 calls in native builds.
class StdWriteFile : public IWriteFile {
 public:
  explicit StdWriteFile(std::FILE* f) : f_(f) {}
  ~StdWriteFile() override {
    if (f_) std::fclose(f_);
  }
  std::size_t write(std::string_view bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), f_);
  }
  bool close(std::string& reason) override {
    const int rc = std::fclose(f_);
    f_ = nullptr;
    if (rc != 0) reason = std::strerror(errno);
    return rc == 0;
  }

 private:
  std::FILE* f_;
};

class StdFileSystem : public IFileSystem {
 public:
  std::string fullPath(const std::string& name) override {
    return std::filesystem::absolute(name).string();
  }
  bool exists(const std::string& path) override {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
  }
  bool readAll(const std::string& path, std::string& bytes, std::string& reason) override {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
      reason = std::strerror(errno);
      return false;
    }
    bytes.clear();
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return true;
  }
  std::unique_ptr<IWriteFile> createNew(const std::string& path, bool& taken,
                                        std::string& reason) override {
    std::FILE* f = std::fopen(path.c_str(), "wbx");  // "x": only a file that did not exist
    if (!f) {
      taken = errno == EEXIST;
      reason = std::strerror(errno);
      return nullptr;
    }
    return std::make_unique<StdWriteFile>(f);
  }
  bool replace(const std::string& source, const std::string& target, std::string& reason) override {
    if (std::rename(source.c_str(), target.c_str()) == 0) return true;
    reason = std::strerror(errno);
    return false;
  }
  void remove(const std::string& path) override { std::remove(path.c_str()); }

  MoveOutcome moveToNewName(const std::string& source, const std::string& target,
                            std::string& reason) override {
    // The host's rename replaces; a test and a rename are enough for one test at a time.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
      reason = std::strerror(EEXIST);
      return MoveOutcome::nameTaken;
    }
    if (std::rename(source.c_str(), target.c_str()) == 0) return MoveOutcome::moved;
    reason = std::strerror(errno);
    return MoveOutcome::failed;
  }
  bool readOnly(const std::string& path) override {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) ==
               std::filesystem::perms::none;
  }
};
#endif

// Writes up to a budget and then stops short, as a full disk does.
class ShortWriteFile : public IWriteFile {
 public:
  ShortWriteFile(std::unique_ptr<IWriteFile> inner, std::size_t budget)
      : inner_(std::move(inner)), budget_(budget) {}
  std::size_t write(std::string_view bytes) override {
    const std::size_t n = std::min(bytes.size(), budget_);
    budget_ -= n;
    return inner_->write(bytes.substr(0, n));
  }
  bool close(std::string& reason) override { return inner_->close(reason); }

 private:
  std::unique_ptr<IWriteFile> inner_;
  std::size_t budget_;
};

}  // namespace

IFileSystem& realFiles() {
#ifdef _WIN32
  return Seam<IFileSystem>::get();
#else
  static StdFileSystem files;
  return files;
#endif
}

ScratchFolder::ScratchFolder() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = base / ("ombrelis-settings-" + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("no scratch folder");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // Files a test made read-only must not keep the folder alive.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path hostPath(const std::string& path) {
#ifdef _WIN32
  // The wide form from the ANSI code page, as the program's own "A" calls take a path; from
  // MAX_PATH on in the long-path form, which the wide calls take at any length.
  std::wstring wide(path.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  const bool drivePath = wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\';
  if (wide.size() >= MAX_PATH && drivePath) wide = L"\\\\?\\" + wide;
  return std::filesystem::path(wide);
#else
  return std::filesystem::path(path);
#endif
}

std::string readFileBytes(const std::string& path) {
  std::ifstream in(hostPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(hostPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string makeFolderOfLength(const std::string& base, std::size_t length) {
  constexpr std::size_t kPart = 60;  // each folder's own name at most this long
  if (length <= base.size() + 1) throw std::invalid_argument("folder shorter than its base");
  std::string folder = base;
  while (folder.size() < length) {
    std::size_t part = std::min(kPart, length - folder.size() - 1);
    // Never leave a rest too short for a separator and a name.
    if (length - folder.size() - 1 - part == 1) --part;
    folder += std::string(1, std::filesystem::path::preferred_separator) + std::string(part, 'd');
    std::filesystem::create_directory(hostPath(folder));
  }
  if (folder.size() != length) throw std::logic_error("folder of the wrong length");
  return folder;
}

std::vector<std::string> folderListing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(hostPath(folder))) {
    std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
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

bool FaultyFileSystem::readAll(const std::string& path, std::string& bytes, std::string& why) {
  if (failRead) {
    why = reason;
    return false;
  }
  if (readOutOfMemory) throw std::bad_alloc();
  return inner_.readAll(path, bytes, why);
}

std::unique_ptr<IWriteFile> FaultyFileSystem::createNew(const std::string& path, bool& taken,
                                                        std::string& why) {
  if (failCreate) {
    taken = false;
    why = reason;
    return nullptr;
  }
  auto file = inner_.createNew(path, taken, why);
  if (file && writeBudget) return std::make_unique<ShortWriteFile>(std::move(file), *writeBudget);
  return file;
}

bool FaultyFileSystem::replace(const std::string& source, const std::string& target,
                               std::string& why) {
  if (failReplace) {
    why = reason;
    return false;
  }
  return inner_.replace(source, target, why);
}
