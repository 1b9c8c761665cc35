/*
 * Starts each program run as a child process: it is this test executable again, filtered to one
 * ProgramRun test, started in a scratch folder with the parent's standard handles, and waited on
 * with a time limit. It also writes the relay host and port into the mail library's settings file.
 */
#include "Launcher.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/portable/Text.h"

namespace scenario {

int RunProgram(const std::string& runName, const ScratchFolder& folder) {
  return RunProgramAt(programPath(), runName, folder);
}

int RunProgramAt(const std::wstring& program, const std::string& runName,
                 const ScratchFolder& folder) {
  // The run name is widened byte by byte, which keeps its letters only when it is plain ASCII.
  std::wstring command = L"\"" + program + L"\" --gtest_filter=ProgramRun." +
                         std::wstring(runName.begin(), runName.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  // The variable is set only around CreateProcessW, so the child inherits it and this process does
  // not keep it.
  SetEnvironmentVariableA("OMBRELIS_PROGRAM_RUN", "1");
  // The child shares the console, so this process's buffered output is flushed before the child
  // starts writing.
  std::fflush(stdout);
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      folder.widePath().c_str(), &startup, &process);
  SetEnvironmentVariableA("OMBRELIS_PROGRAM_RUN", nullptr);
  if (!started) {
    ADD_FAILURE() << "cannot start " << platform::utf8Of(command) << ": " << GetLastError();
    return -1;
  }
  DWORD code = 0;
  // After 60 seconds the child is ended with exit code 99 and given 5 more seconds, so a hung run
  // fails instead of blocking the suite.
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the run " << runName << " did not end";
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, 5000);
  }
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

void PointMailRelayAt(int port, const std::wstring& folder) {
  const std::wstring file = folder + L"SendMail_Lib.ini";
  WritePrivateProfileStringW(L"Relay", L"Host", L"127.0.0.1", file.c_str());
  WritePrivateProfileStringW(L"Relay", L"Port", std::to_wstring(port).c_str(), file.c_str());
}

void PointMailRelayAt(int port) {
  PointMailRelayAt(port, programFolder());
}

}  // namespace scenario
