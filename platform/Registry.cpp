/*
 * Implements TRegistry. OpenKey sets the one open key, held in a UniqueRegistryKey that closes it,
 * and the write and delete methods act on that key, returning false while none is open.
 */
#include "platform/Registry.h"

#include "platform/CodePage.h"

namespace platform {

bool TRegistry::OpenKey(const std::string& path, bool canCreate) {
  // Closing first means a failed open leaves no key open, so later writes return false instead of
  // reaching the previous key.
  CloseKey();
  // Only one leading backslash is dropped, so "\Software\X" becomes "Software\X", relative to the
  // root.
  const std::string relative = !path.empty() && path.front() == '\\' ? path.substr(1) : path;
  HKEY key = nullptr;
  const LONG rc = canCreate
                      ? RegCreateKeyExA(rootKey_, relative.c_str(), 0, nullptr,
                                        REG_OPTION_NON_VOLATILE, access_, nullptr, &key, nullptr)
                      : RegOpenKeyExA(rootKey_, relative.c_str(), 0, access_, &key);
  if (rc != ERROR_SUCCESS) return false;
  key_.reset(key);
  return true;
}

bool TRegistry::WriteString(const std::string& name, const std::wstring& value) {
  if (!key_) return false;
  // The size in bytes counts the terminating zero: 5 characters give (5 + 1) * 2 = 12 bytes.
  return RegSetValueExW(key_.get(), wideFromCodePage(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool TRegistry::WriteInteger(const std::string& name, DWORD value) {
  if (!key_) return false;
  return RegSetValueExA(key_.get(), name.c_str(), 0, REG_DWORD,
                        reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
}

bool TRegistry::DeleteValue(const std::string& name) {
  if (!key_) return false;
  return RegDeleteValueA(key_.get(), name.c_str()) == ERROR_SUCCESS;
}

}  // namespace platform
