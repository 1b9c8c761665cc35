// Test double of the power seam: installs itself for its lifetime, never touches the real
// token or power state, and logs every call in order, one text each:
//   "OpenProcessToken(0x28)"
//   "LookupPrivilegeValueA(null, SeShutdownPrivilege)"      (system name, or null)
//   "AdjustTokenPrivileges(FALSE, 1 x luid 19 attributes 0x2, 16)"
//       (disableAll; each privilege of the new state; buffer length. Only
//        "SeShutdownPrivilege" is known to the lookup, as LUID 19, like on Windows.)
//   "CloseToken"
//   "ExitWindowsEx(0x5, 0)"
//   "SetSuspendState(TRUE, TRUE, FALSE)"
// The isNtPlatform query is not logged.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "platform/Power.h"

class PowerDouble final : public platform::IPower {
 public:
  std::vector<std::string> calls;
  bool ntPlatform = true;
  bool openProcessTokenFails = false;
  bool lookupPrivilegeValueFails = false;
  bool adjustTokenPrivilegesFails = false;
  bool exitWindowsExFails = false;
  bool setSuspendStateFails = false;
  // Tokens handed out and not closed.
  int openTokens = 0;

  bool isNtPlatform() override;
  bool openProcessToken(DWORD access, HANDLE* token) override;
  bool lookupPrivilegeValue(const char* systemName, const char* name, LUID* luid) override;
  bool adjustTokenPrivileges(HANDLE token, bool disableAll, TOKEN_PRIVILEGES* newState,
                             DWORD bufferLength, TOKEN_PRIVILEGES* previousState,
                             DWORD* returnLength) override;
  void closeToken(HANDLE token) override;
  bool exitWindowsEx(UINT flags, DWORD reason) override;
  bool setSuspendState(bool hibernate, bool force, bool wakeEventsDisabled) override;

 private:
  ScopedSeam<platform::IPower> installed_{*this};
};

namespace power_double_detail {

// A value no real handle has; the double checks that only this comes back to it.
inline HANDLE const kFakeToken = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x7E57));
inline constexpr DWORD kShutdownLuid = 19;

inline std::string hex(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lX", value);
  return text;
}

inline const char* truth(bool value) {
  return value ? "TRUE" : "FALSE";
}

}  // namespace power_double_detail

inline bool PowerDouble::isNtPlatform() {
  return ntPlatform;
}

inline bool PowerDouble::openProcessToken(DWORD access, HANDLE* token) {
  calls.push_back("OpenProcessToken(" + power_double_detail::hex(access) + ")");
  if (openProcessTokenFails) return false;
  *token = power_double_detail::kFakeToken;
  ++openTokens;
  return true;
}

inline bool PowerDouble::lookupPrivilegeValue(const char* systemName, const char* name,
                                              LUID* luid) {
  calls.push_back("LookupPrivilegeValueA(" + std::string(systemName ? systemName : "null") + ", " +
                  (name ? name : "null") + ")");
  if (lookupPrivilegeValueFails || !name || std::string(name) != "SeShutdownPrivilege")
    return false;
  luid->LowPart = power_double_detail::kShutdownLuid;
  luid->HighPart = 0;
  return true;
}

inline bool PowerDouble::adjustTokenPrivileges(HANDLE token, bool disableAll,
                                               TOKEN_PRIVILEGES* newState, DWORD bufferLength,
                                               TOKEN_PRIVILEGES*, DWORD*) {
  std::string call =
      std::string("AdjustTokenPrivileges(") + power_double_detail::truth(disableAll) + ", ";
  if (newState) {
    call += std::to_string(newState->PrivilegeCount) + " x";
    // The record declares one entry; further ones follow it in the caller's buffer.
    const LUID_AND_ATTRIBUTES* entries = newState->Privileges;
    for (DWORD i = 0; i < newState->PrivilegeCount; ++i) {
      call += " luid " + std::to_string(entries[i].Luid.LowPart) + " attributes " +
              power_double_detail::hex(entries[i].Attributes);
    }
  } else {
    call += "null";
  }
  calls.push_back(call + ", " + std::to_string(bufferLength) + ")");
  if (token != power_double_detail::kFakeToken)
    calls.push_back("(AdjustTokenPrivileges given a foreign token)");
  return !adjustTokenPrivilegesFails;
}

inline void PowerDouble::closeToken(HANDLE token) {
  calls.push_back(token == power_double_detail::kFakeToken ? "CloseToken"
                                                           : "CloseToken(foreign handle)");
  if (token == power_double_detail::kFakeToken) --openTokens;
}

inline bool PowerDouble::exitWindowsEx(UINT flags, DWORD reason) {
  calls.push_back("ExitWindowsEx(" + power_double_detail::hex(flags) + ", " +
                  std::to_string(reason) + ")");
  return !exitWindowsExFails;
}

inline bool PowerDouble::setSuspendState(bool hibernate, bool force, bool wakeEventsDisabled) {
  calls.push_back(std::string("SetSuspendState(") + power_double_detail::truth(hibernate) + ", " +
                  power_double_detail::truth(force) + ", " +
                  power_double_detail::truth(wakeEventsDisabled) + ")");
  return !setSuspendStateFails;
}
