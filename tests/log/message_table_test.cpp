// The event message table of the built Ombrelis.exe as the event viewer reads it: resource
// type 11, id 1, language 1033, three ANSI messages in order, each showing its insertion
// string followed by CR LF.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr WORD kEnglishUs = 1033;

struct StoredMessage {
  DWORD id;
  WORD flags;  // 0: ANSI text, 1: UTF-16
  std::string text;
  bool operator==(const StoredMessage&) const = default;
};

template <typename T>
T ReadAt(const BYTE* data, size_t offset) {
  T value;
  std::memcpy(&value, data + offset, sizeof value);
  return value;
}

// Walks the message-table resource: a block count, then per block the low id, the high id
// and the offset of its entries; each entry is a length, flags and the zero-padded text.
std::vector<StoredMessage> StoredMessages(HMODULE module) {
  std::vector<StoredMessage> messages;
  HRSRC resource = FindResourceExA(module, MAKEINTRESOURCEA(11), MAKEINTRESOURCEA(1), kEnglishUs);
  if (!resource) return messages;
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
  const size_t size = SizeofResource(module, resource);
  const DWORD blocks = ReadAt<DWORD>(data, 0);
  for (DWORD b = 0; b < blocks && 4 + 12 * (b + 1) <= size; ++b) {
    const DWORD low = ReadAt<DWORD>(data, 4 + 12 * b);
    const DWORD high = ReadAt<DWORD>(data, 8 + 12 * b);
    size_t offset = ReadAt<DWORD>(data, 12 + 12 * b);
    for (DWORD id = low; id <= high && offset + 4 <= size; ++id) {
      const WORD length = ReadAt<WORD>(data, offset);
      const WORD flags = ReadAt<WORD>(data, offset + 2);
      if (length < 4 || offset + length > size) break;
      std::string text(reinterpret_cast<const char*>(data + offset + 4), length - 4);
      text.erase(text.find_last_not_of('\0') + 1);
      messages.push_back({id, flags, text});
      offset += length;
    }
  }
  return messages;
}

std::string FormatFromModule(HMODULE module, DWORD id, const char* insertion) {
  DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>(insertion)};
  char text[512];
  DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, module, id,
                     kEnglishUs, text, sizeof text, reinterpret_cast<va_list*>(arguments));
  return length ? std::string(text, length)
                : "<FormatMessageA failed: " + std::to_string(GetLastError()) + ">";
}

// The program's path as the build names it, reached through Wine's Z: drive.
std::string ProgramPath() {
  std::string path = OMBRELIS_EXE;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path[0] == '\\' ? "Z:" + path : path;
}

class MessageTable : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << ProgramPath() << " error " << GetLastError();
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(MessageTable, HoldsTheThreeMessagesInOrderAsAnsiText) {
  const std::vector<StoredMessage> expected{
      {0x40020001, 0, "%1\r\n"},
      {0x80020003, 0, "%1\r\n"},
      {0xC0020002, 0, "%1\r\n"},
  };
  EXPECT_EQ(StoredMessages(module_), expected);
}

TEST_F(MessageTable, EachMessageShowsItsInsertionStringUnchanged) {
  const char* line = "12/17/2026 8:01:02 PM * CHANGED max temperature: 55\xB0";
  for (DWORD id : {0x40020001u, 0x80020003u, 0xC0020002u}) {
    EXPECT_EQ(FormatFromModule(module_, id, line), std::string(line) + "\r\n") << std::hex << id;
  }
}

}  // namespace
