// The power seam: the shutdown privilege of the process token, the shutdown request and
// hibernation. Each method is the one Win32 call named after it.
#pragma once

#include <windows.h>

#include "platform/portable/Seam.h"
#include "platform/portable/UniqueHandle.h"

namespace platform {

class IPower {
 public:
  virtual ~IPower() = default;
  // True on the NT family (the only one with token privileges).
  virtual bool isNtPlatform() = 0;
  // OpenProcessToken of GetCurrentProcess() with the given access.
  virtual bool openProcessToken(DWORD access, HANDLE* token) = 0;
  // LookupPrivilegeValueA; a null system name means the local system.
  virtual bool lookupPrivilegeValue(const char* systemName, const char* name, LUID* luid) = 0;
  virtual bool adjustTokenPrivileges(HANDLE token, bool disableAll, TOKEN_PRIVILEGES* newState,
                                     DWORD bufferLength, TOKEN_PRIVILEGES* previousState,
                                     DWORD* returnLength) = 0;
  // Closes a token that openProcessToken gave.
  virtual void closeToken(HANDLE token) = 0;
  virtual bool exitWindowsEx(UINT flags, DWORD reason) = 0;
  virtual bool setSuspendState(bool hibernate, bool force, bool wakeEventsDisabled) = 0;
};

template <>
IPower& Seam<IPower>::real;

// A token handle, closed through the seam that opened it.
struct TokenTraits {
  using Handle = HANDLE;
  static Handle invalid() { return nullptr; }
  IPower* seam = nullptr;
  void close(Handle token) const { seam->closeToken(token); }
};
using UniqueToken = UniqueHandle<TokenTraits>;

// The current process's token, opened through the installed seam and closed through the same.
class ProcessToken {
 public:
  explicit ProcessToken(DWORD access);
  bool valid() const { return static_cast<bool>(handle_); }
  HANDLE get() const { return handle_.get(); }

 private:
  UniqueToken handle_;
};

}  // namespace platform
