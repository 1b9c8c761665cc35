#include "TestFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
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
  std::unique_ptr<IWriteFile> create(const std::string& path, std::string& reason) override {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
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

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FaultyFileSystem::readAll(const std::string& path, std::string& bytes, std::string& why) {
  if (failRead) {
    why = reason;
    return false;
  }
  if (readOutOfMemory) throw std::bad_alloc();
  return inner_.readAll(path, bytes, why);
}

std::unique_ptr<IWriteFile> FaultyFileSystem::create(const std::string& path, std::string& why) {
  if (failCreate) {
    why = reason;
    return nullptr;
  }
  auto file = inner_.create(path, why);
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
