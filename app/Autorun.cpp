// Autorun: the program's value in the current user's Run key.
#include "app/Autorun.h"

#include <windows.h>

#include "app/Log.h"
#include "platform/Registry.h"
#include "platform/SystemText.h"

namespace {

constexpr char kRunKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kValueName[] = "Ombrelis";

}  // namespace

void EnableAutoRun() {
  AddLog("ENABLED autorun");
  // A key that cannot be opened makes the write fail quietly: nothing is reported. The key
  // closes with the access object.
  platform::TRegistry registry(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
  registry.OpenKey(kRunKey, true);
  // Always written again, so the value names wherever the program now lives.
  registry.WriteString(kValueName, L"\"" + platform::executablePath() + L"\"");
}

void DisableAutoRun() {
  AddLog("DISABLED autorun");
  platform::TRegistry registry(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
  registry.OpenKey(kRunKey, true);
  registry.DeleteValue(kValueName);  // no value there is no error
}
