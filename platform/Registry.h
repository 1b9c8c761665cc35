#pragma once
// The registry access object: a root key, one open key at a time, closed at the end.
#include <windows.h>

#include <string>

#include "platform/Handles.h"

namespace platform {

class TRegistry {
 public:
  explicit TRegistry(HKEY rootKey, REGSAM access = KEY_ALL_ACCESS)
      : rootKey_(rootKey), access_(access) {}

  // Opens a key below the root (a leading "\" is allowed); with canCreate a missing key is
  // created. Any key open before is closed first. False when the key could not be opened.
  bool OpenKey(const std::string& path, bool canCreate);
  // A REG_SZ value, written in UTF-16 with its terminating zero: the values the program writes
  // name its own executable, whose path may hold letters that the code page has none for.
  bool WriteString(const std::string& name, const std::wstring& value);
  // A REG_DWORD value.
  bool WriteInteger(const std::string& name, DWORD value);
  bool DeleteValue(const std::string& name);
  void CloseKey() { key_.reset(); }

 private:
  HKEY rootKey_;
  REGSAM access_;
  UniqueRegistryKey key_;
};

}  // namespace platform
