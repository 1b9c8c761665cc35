/*
 * Supplies the power seam's real side, in which each method is one Win32 call whose BOOL becomes a
 * bool. It also opens the current process's token through whichever seam is installed, so tests
 * can stand in for the system.
 */
#include "platform/Power.h"

#include <powrprof.h>

namespace platform {
namespace {

class RealPower final : public IPower {
 public:
  // GetVersion sets its high bit on the Windows 9x family, so a clear bit means NT.
  bool isNtPlatform() override { return (GetVersion() & 0x80000000u) == 0; }
  bool openProcessToken(DWORD access, HANDLE* token) override {
    return ::OpenProcessToken(GetCurrentProcess(), access, token) != FALSE;
  }
  bool lookupPrivilegeValue(const char* systemName, const char* name, LUID* luid) override {
    return ::LookupPrivilegeValueA(systemName, name, luid) != FALSE;
  }
  bool adjustTokenPrivileges(HANDLE token, bool disableAll, TOKEN_PRIVILEGES* newState,
                             DWORD bufferLength, TOKEN_PRIVILEGES* previousState,
                             DWORD* returnLength) override {
    return ::AdjustTokenPrivileges(token, disableAll ? TRUE : FALSE, newState, bufferLength,
                                   previousState, returnLength) != FALSE;
  }
  void closeToken(HANDLE token) override { ::CloseHandle(token); }
  bool exitWindowsEx(UINT flags, DWORD reason) override {
    return ::ExitWindowsEx(flags, reason) != FALSE;
  }
  bool setSuspendState(bool hibernate, bool force, bool wakeEventsDisabled) override {
    return ::SetSuspendState(hibernate, force, wakeEventsDisabled) != FALSE;
  }
};

RealPower realPower;

}  // namespace

template <>
IPower& Seam<IPower>::real = realPower;

ProcessToken::ProcessToken(DWORD access) {
  IPower& seam = Seam<IPower>::get();
  HANDLE token = nullptr;
  // The seam is kept in the traits, so the token is closed through the seam that opened it even if
  // another is installed later. A failed open leaves handle_ empty and valid() false.
  if (seam.openProcessToken(access, &token)) handle_ = UniqueToken(token, TokenTraits{&seam});
}

}  // namespace platform
