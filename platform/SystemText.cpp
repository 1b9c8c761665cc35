/*
 * Fetches system texts whole: module paths through the growing-buffer helper, and error texts
 * through a buffer the system allocates.
 */
#include "platform/SystemText.h"

#include "platform/Handles.h"

namespace platform {

std::wstring modulePath(HMODULE module) {
  // A cut path returns the buffer size, so the buffer doubles (260, 520, 1040…) until the length
  // falls short of it.
  return textOfGrowingBuffer<wchar_t>(
      [module](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(module, buffer, size); },
      WhenCutShort::returnsBufferSize);
}

std::wstring executablePath() {
  return modulePath(nullptr);
}

std::wstring systemErrorWideText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // Held so that the buffer the system allocated is released when the function returns, whatever
  // the length.
  const UniqueLocalMemory held(buffer);
  std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
  // Without the line break and full stop the system ends its texts with.
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
  // A code with no system text still gives one: 12345 becomes "System error 12345".
  if (text.empty()) text = L"System error " + std::to_wstring(code);
  return text;
}

}  // namespace platform
