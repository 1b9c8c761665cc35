#include "platform/portable/FileSeam.h"

#include "platform/portable/PlatformError.h"

namespace platform {

namespace {

std::string fileMessage(const char* what, const std::string& fullPath, const std::string& reason) {
  return std::string(what) + " \"" + fullPath + "\". " + reason;
}

}  // namespace

std::string temporaryFileFor(const std::string& fullPath, int attempt) {
  const std::string suffix = ".tmp" + (attempt == 0 ? std::string() : std::to_string(attempt));
  const std::size_t nameStart = fullPath.find_last_of("\\/:") + 1;  // 0 without a folder
  std::size_t nameEnd = fullPath.size();
  const std::size_t room = kLongestFileName - suffix.size();
  if (nameEnd - nameStart > room) {
    nameEnd = nameStart + room;
    // A byte from 0x80 on may be the first of a two-byte character: cut after a 7-bit one.
    while (nameEnd > nameStart && static_cast<unsigned char>(fullPath[nameEnd - 1]) >= 0x80)
      --nameEnd;
  }
  return fullPath.substr(0, nameEnd) + suffix;
}

std::string readWholeFile(IFileSystem& fs, const std::string& name) {
  const std::string full = fs.fullPath(name);
  std::string bytes;
  std::string reason;
  if (!fs.readAll(full, bytes, reason)) {
    throw PlatformError(fileMessage("Cannot open file", full, reason));
  }
  return bytes;
}

void writeWholeFile(IFileSystem& fs, const std::string& name, std::string_view bytes) {
  writeWholeFile(fs, name, std::span<const std::string_view>(&bytes, 1));
}

void writeWholeFile(IFileSystem& fs, const std::string& name,
                    std::span<const std::string_view> pieces) {
  const std::string full = fs.fullPath(name);
  std::string temporary;
  std::string reason;
  std::unique_ptr<IWriteFile> file;
  for (int attempt = 0; attempt < kTemporaryNames && !file; ++attempt) {
    temporary = temporaryFileFor(full, attempt);
    bool taken = false;
    file = fs.createNew(temporary, taken, reason);
    if (!file && !taken) break;  // the folder refuses the file: no other name would do
  }
  if (!file) throw PlatformError(fileMessage("Cannot create file", full, reason));
  // From here on the temporary file is ours, and the only file a failure removes.
  bool whole = true;
  bool closed = false;
  try {
    for (const std::string_view piece : pieces) {
      whole = file->write(piece) == piece.size();
      if (!whole) break;
    }
    closed = file->close(reason);
  } catch (...) {
    file.reset();
    fs.remove(temporary);
    throw;
  }
  file.reset();
  if (!whole || !closed) {
    fs.remove(temporary);
    throw PlatformError("Stream write error");
  }
  if (!fs.replace(temporary, full, reason)) {
    fs.remove(temporary);
    throw PlatformError(fileMessage("Cannot create file", full, reason));
  }
}

}  // namespace platform
