#include "Launcher.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace scenario {

int RunProgram(const std::string& runName, const ScratchFolder& folder) {
  std::string command = "\"" + programPath() + "\" --gtest_filter=ProgramRun." + runName;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  SetEnvironmentVariableA("OMBRELIS_PROGRAM_RUN", "1");
  std::fflush(stdout);
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      folder.path().c_str(), &startup, &process);
  SetEnvironmentVariableA("OMBRELIS_PROGRAM_RUN", nullptr);
  if (!started) {
    ADD_FAILURE() << "cannot start " << command << ": " << GetLastError();
    return -1;
  }
  DWORD code = 0;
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

void PointMailRelayAt(int port) {
  const std::string file = programFolder() + "SendMail_Lib.ini";
  WritePrivateProfileStringA("Relay", "Host", "127.0.0.1", file.c_str());
  WritePrivateProfileStringA("Relay", "Port", std::to_string(port).c_str(), file.c_str());
}

}  // namespace scenario
