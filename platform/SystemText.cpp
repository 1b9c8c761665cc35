#include "platform/SystemText.h"

#include "platform/Handles.h"

namespace platform {

namespace {

// Without the line break and full stop the system ends its texts with.
template <class Char>
std::basic_string<Char> trimmedErrorText(std::basic_string<Char> text, unsigned long code) {
  while (!text.empty() && (static_cast<unsigned long>(text.back()) <= 32 || text.back() == '.'))
    text.pop_back();
  if (text.empty()) {
    const std::string number = "System error " + std::to_string(code);
    text.assign(number.begin(), number.end());
  }
  return text;
}

}  // namespace

std::wstring modulePath(HMODULE module) {
  return textOfGrowingBuffer<wchar_t>(
      [module](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(module, buffer, size); },
      WhenCutShort::returnsBufferSize);
}

std::wstring executablePath() {
  return modulePath(nullptr);
}

std::string systemErrorText(unsigned long code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  const UniqueLocalMemory held(buffer);
  return trimmedErrorText(length && buffer ? std::string(buffer, length) : std::string(), code);
}

std::wstring systemErrorWideText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  const UniqueLocalMemory held(buffer);
  return trimmedErrorText(length && buffer ? std::wstring(buffer, length) : std::wstring(), code);
}

}  // namespace platform
