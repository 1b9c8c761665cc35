#include "platform/portable/FileSeam.h"

#include "platform/portable/PlatformError.h"

namespace platform {

namespace {

std::string fileMessage(const char* what, const std::string& fullPath, const std::string& reason) {
  return std::string(what) + " \"" + fullPath + "\". " + reason;
}

}  // namespace

std::string temporaryFileFor(const std::string& fullPath, int attempt) {
  return fullPath + ".tmp" + (attempt == 0 ? std::string() : std::to_string(attempt));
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
  const std::string full = fs.fullPath(name);
  std::string temporary;
  std::string reason;
  std::string firstReason;
  std::unique_ptr<IWriteFile> file;
  for (int attempt = 0; attempt < kTemporaryNames && !file; ++attempt) {
    temporary = temporaryFileFor(full, attempt);
    fs.remove(temporary);  // left by a write that never finished
    file = fs.create(temporary, reason);
    if (attempt == 0) firstReason = reason;
  }
  if (!file) throw PlatformError(fileMessage("Cannot create file", full, firstReason));
  const bool whole = file->write(bytes) == bytes.size();
  const bool closed = file->close(reason);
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
