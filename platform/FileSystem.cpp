#include "platform/FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Handles.h"
#include "platform/SystemText.h"

namespace platform {

namespace {

std::wstring lastErrorText() {
  return systemErrorWideText(GetLastError());
}

// After a create or a move to `wide` failed: the system's reason, and whether the name is held
// by something already. A folder of that name, or a file about to go, may be refused with
// another error than "exists".
bool nameHeld(const std::wstring& wide, std::wstring& reason) {
  const DWORD error = GetLastError();
  reason = systemErrorWideText(error);
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
         GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class Win32WriteFile : public IWriteFile {
 public:
  explicit Win32WriteFile(HANDLE h) : file_(h) {}

  std::size_t write(std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
      DWORD written = 0;
      if (!WriteFile(file_.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
        break;
      }
      done += written;
    }
    return done;
  }

  bool close(std::wstring& reason) override {
    if (!file_) return true;
    if (!FlushFileBuffers(file_.get())) {
      reason = lastErrorText();
      file_.reset();
      return false;
    }
    // Closed here rather than by the owner, because a close can fail and that must be told.
    if (!CloseHandle(file_.release())) {
      reason = lastErrorText();
      return false;
    }
    return true;
  }

 private:
  UniqueFileHandle file_;
};

class Win32FileSystem : public IFileSystem {
 public:
  std::wstring fullPath(const std::wstring& name) override {
    std::wstring path = textOfGrowingBuffer<wchar_t>(
        [&](wchar_t* buffer, DWORD size) {
          return GetFullPathNameW(name.c_str(), size, buffer, nullptr);
        },
        WhenCutShort::returnsNeededSize);
    return path.empty() ? name : path;
  }

  bool exists(const std::wstring& path) override {
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool readAll(const std::wstring& path, std::string& bytes, std::wstring& reason) override {
    UniqueFileHandle file(CreateFileW(systemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      reason = lastErrorText();
      return false;
    }
    bytes.clear();
    char chunk[65536];
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr)) {
        reason = lastErrorText();
        return false;
      }
      if (read == 0) return true;
      bytes.append(chunk, read);
    }
  }

  std::unique_ptr<IWriteFile> createNew(const std::wstring& path, bool& taken,
                                        std::wstring& reason) override {
    const std::wstring wide = systemPath(path);
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return std::make_unique<Win32WriteFile>(h);
    taken = nameHeld(wide, reason);
    return nullptr;
  }

  bool replace(const std::wstring& source, const std::wstring& target,
               std::wstring& reason) override {
    const std::wstring wideTarget = systemPath(target);
    // A read-only file must refuse to be replaced, as it refuses to be overwritten; not every
    // system's MoveFileEx checks this itself.
    const DWORD attributes = GetFileAttributesW(wideTarget.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
      reason = systemErrorWideText(ERROR_ACCESS_DENIED);
      return false;
    }
    if (MoveFileExW(systemPath(source).c_str(), wideTarget.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    reason = lastErrorText();
    return false;
  }

  void remove(const std::wstring& path) override {
    const std::wstring wide = systemPath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    if (attributes & FILE_ATTRIBUTE_READONLY)
      SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(wide.c_str());
  }

  // ---- Keeping a file whole under another name ----

  MoveOutcome moveToNewName(const std::wstring& source, const std::wstring& target,
                            std::wstring& reason) override {
    // Without MOVEFILE_REPLACE_EXISTING the move itself refuses a name in use, so no other
    // program can slip a file in between a test and the move.
    const std::wstring wideTarget = systemPath(target);
    if (MoveFileExW(systemPath(source).c_str(), wideTarget.c_str(), MOVEFILE_WRITE_THROUGH))
      return MoveOutcome::moved;
    return nameHeld(wideTarget, reason) ? MoveOutcome::nameTaken : MoveOutcome::failed;
  }

  bool readOnly(const std::wstring& path) override {
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  }
};

Win32FileSystem realFileSystem;

}  // namespace

template <>
IFileSystem& Seam<IFileSystem>::real = realFileSystem;

std::wstring systemPath(const std::wstring& wide) {
  auto prefixed = [](const std::wstring& p) {
    return p.starts_with(L"\\\\?\\") || p.starts_with(L"\\\\.\\");
  };
  auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  const bool absolute = (wide.size() >= 3 && wide[1] == L':' && separator(wide[2])) ||
                        (wide.size() >= 2 && separator(wide[0]) && separator(wide[1]));
  if (prefixed(wide) || (absolute && wide.size() < MAX_PATH)) return wide;
  // A relative path is as long as the full path the system makes of it. The prefix also turns
  // off the system's own clean-up of the path ("..", "/"), so it goes before the full path.
  const std::wstring full = textOfGrowingBuffer<wchar_t>(
      [&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
      },
      WhenCutShort::returnsNeededSize);
  if (full.empty() || full.size() < MAX_PATH) return wide;
  if (prefixed(full)) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share\...
  return L"\\\\?\\" + full;
}

std::wstring currentFolder() {
  return textOfGrowingBuffer<wchar_t>(
      [](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); },
      WhenCutShort::returnsNeededSize);
}

}  // namespace platform
