#include "platform/SystemText.h"

#include "platform/Handles.h"
#include "platform/portable/Text.h"

namespace platform {

std::string modulePath(HMODULE module) {
  return textOfGrowingBuffer(
      [module](char* buffer, DWORD size) { return GetModuleFileNameA(module, buffer, size); },
      WhenCutShort::returnsBufferSize);
}

std::string executablePath() {
  return modulePath(nullptr);
}

std::string systemErrorText(unsigned long code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  const UniqueLocalMemory held(buffer);
  std::string text = length && buffer ? std::string(buffer, length) : std::string();
  while (!text.empty() && (isBlankOrControl(text.back()) || text.back() == '.')) {
    text.pop_back();
  }
  if (text.empty()) text = "System error " + std::to_string(code);
  return text;
}

}  // namespace platform
