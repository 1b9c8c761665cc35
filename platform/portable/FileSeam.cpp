/*
 * Reads and writes whole files through IFileSystem. A write goes to a temporary name beside the
 * target, created only where nothing holds that name yet. Once every piece is written and the file
 * closed, the temporary file replaces the target in one step. Each failure after creation removes
 * the temporary file before raising. temporaryFileFor builds the candidate names, shortened to fit
 * one path component.
 */
#include "platform/portable/FileSeam.h"

#include "platform/portable/Paths.h"
#include "platform/portable/PlatformError.h"

namespace platform {

namespace {

std::wstring fileMessage(const wchar_t* what, const std::wstring& fullPath,
                         const std::wstring& reason) {
  return std::wstring(what) + L" \"" + fullPath + L"\". " + reason;
}

bool isHighSurrogate(wchar_t c) {
  // The mask keeps the top six bits; units 0xD800 to 0xDBFF are high surrogates.
  return (static_cast<unsigned long>(c) & 0xFC00) == 0xD800;
}

}  // namespace

std::wstring temporaryFileFor(const std::wstring& fullPath, int attempt) {
  const std::wstring suffix = L".tmp" + (attempt == 0 ? std::wstring() : std::to_wstring(attempt));
  // With no separator npos+1 wraps to 0, so the whole path counts as the name.
  const std::size_t nameStart = fullPath.find_last_of(L"\\/:") + 1;  // 0 without a folder
  std::size_t nameEnd = fullPath.size();
  // With ".tmp" the name may keep 251 units; with ".tmp999" it may keep 248.
  const std::size_t room = kLongestFileName - suffix.size();
  if (nameEnd - nameStart > room) {
    nameEnd = nameStart + room;
    // The first half of a character written as two units goes with its second.
    if (nameEnd > nameStart && isHighSurrogate(fullPath[nameEnd - 1])) --nameEnd;
  }
  return fullPath.substr(0, nameEnd) + suffix;
}

std::string readWholeFile(IFileSystem& fs, const std::wstring& name) {
  const std::wstring full = fs.fullPath(name);
  std::string bytes;
  std::wstring reason;
  if (!fs.readAll(full, bytes, reason)) {
    throw PlatformError(fileMessage(L"Cannot open file", full, reason));
  }
  return bytes;
}

void writeWholeFile(IFileSystem& fs, const std::wstring& name, std::string_view bytes) {
  writeWholeFile(fs, name, std::span<const std::string_view>(&bytes, 1));
}

void writeWholeFile(IFileSystem& fs, const std::wstring& name,
                    std::span<const std::string_view> pieces) {
  const std::wstring full = fs.fullPath(name);
  std::wstring temporary;
  std::wstring reason;
  std::unique_ptr<IWriteFile> file;
  bool taken = true;
  // Stops at the first created file, at the first refusal that is not a held name, or after
  // kTemporaryNames tries; `taken` is reset before each call so that only this call's answer
  // counts.
  for (int attempt = 0; attempt < kTemporaryNames && !file && taken; ++attempt) {
    temporary = temporaryFileFor(full, attempt);
    taken = false;
    file = fs.createNew(temporary, taken, reason);
    // A refusal that is not a held name stops here: no other name would do.
  }
  // The only case that reaches here with `taken` set is when all kTemporaryNames names were held.
  if (!file && taken) {
    reason = L"The temporary names \"" + fileNameOf(temporaryFileFor(full, 0)) + L"\" to \"" +
             fileNameOf(temporaryFileFor(full, kTemporaryNames - 1)) +
             L"\" beside it are all taken by other files or folders";
  }
  if (!file) throw PlatformError(fileMessage(L"Cannot create file", full, reason));
  // From here on the temporary file is ours, and the only file a failure removes.
  bool whole = true;
  bool closed = false;
  try {
    for (const std::string_view piece : pieces) {
      whole = file->write(piece) == piece.size();
      if (!whole) break;
    }
    // close runs even after a short write, so the file is closed either way; `whole` alone then
    // decides the error.
    closed = file->close(reason);
  } catch (...) {
    // Releasing the file closes it before the remove, so the temporary file is no longer open when
    // it is removed.
    file.reset();
    fs.remove(temporary);
    throw;
  }
  file.reset();
  if (!whole || !closed) {
    fs.remove(temporary);
    throw PlatformError("Stream write error");
  }
  // The file was released above, so replace works on a closed temporary file; on failure the
  // target stays as it was.
  if (!fs.replace(temporary, full, reason)) {
    fs.remove(temporary);
    throw PlatformError(fileMessage(L"Cannot create file", full, reason));
  }
}

}  // namespace platform
