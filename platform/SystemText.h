#pragma once
// Texts the system writes into a caller's buffer, taken whole whatever their length: a loaded
// module's path, an error code's text. The mail library shares this piece with the program, so
// it needs nothing else of platform/ but the code page conversions.
#include <windows.h>

#include <string>
#include <vector>

namespace platform {

// What a Win32 text call returns when the buffer was too small for the text.
enum class WhenCutShort {
  returnsNeededSize,  // the size that would fit, terminator included
  returnsBufferSize,  // the size it was given, with as much of the text as fitted
};

// The text `call(buffer, size)` writes, grown from MAX_PATH until it fits. The call returns the
// text's length when it fitted; a call that fails (returns 0) gives an empty text. Char is
// wchar_t for the wide calls.
template <class Char = char, class Call>
std::basic_string<Char> textOfGrowingBuffer(Call call, WhenCutShort cut) {
  std::vector<Char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return std::basic_string<Char>(buffer.data(), length);
    buffer.resize(cut == WhenCutShort::returnsNeededSize ? length + 1 : buffer.size() * 2);
  }
}

// The full path of the file a loaded module came from; null names the running executable.
std::wstring modulePath(HMODULE module);

// The full path of the running executable.
std::wstring executablePath();

// The system's text for an error code, without the trailing full stop and line break (the
// error display adds its own full stop); in UTF-16, as the messages that name a file are made.
std::wstring systemErrorWideText(unsigned long code);

}  // namespace platform
