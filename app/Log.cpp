// Log page and event log.
#include "app/Log.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "app/Main_Unit.h"
#include "platform/DateTimeText.h"
#include "platform/portable/LogLine.h"

namespace {

std::string CurrentLogLine(const std::string& Msg) {
  return LogLine(CurrentDateTimeText(), Msg);
}

std::string FullPath(const std::string& name) {
  DWORD size = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::string path(size, '\0');
  size = GetFullPathNameA(name.c_str(), size, path.data(), nullptr);
  path.resize(size);
  return path;
}

// The system's text for an error code, without its closing full stop and line break (the
// error display adds the full stop).
std::string SystemReason(DWORD code) {
  char* text = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length ? std::string(text, length) : "Error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' ||
                             reason.back() == '.' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Creates the file anew (replacing any file of that name) holding exactly `bytes`.
void WriteTextFile(const std::string& name, const std::string& bytes) {
  FileHandle file(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    throw std::runtime_error("Cannot create file \"" + FullPath(name) + "\". " +
                             SystemReason(error));
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0)
      throw std::runtime_error("Stream write error");
    done += written;
  }
}

}  // namespace

void AddLog(const std::string& Msg) {
  const std::string line = CurrentLogLine(Msg);
  Ombrelis_Form->Log_Memo->Append(line);
  Ombrelis_Form->fisNTEventLog1.write(line);
}

void AddLogPageLine(const std::string& Msg) {
  Ombrelis_Form->Log_Memo->Append(CurrentLogLine(Msg));
}

void WriteEventLogEntry(const std::string& Text) {
  Ombrelis_Form->fisNTEventLog1.write(Text);
}

void TOmbrelis_Form::Save_ButtonClick(TObject*) {
  if (!SaveDialog1->Execute()) return;
  // The page's text as it is: every line already ends in CR LF, in the system code page.
  WriteTextFile(SaveDialog1->FileName, Log_Memo->Text());
}

void TOmbrelis_Form::Clear_ButtonClick(TObject*) {
  Log_Memo->Clear();
}
