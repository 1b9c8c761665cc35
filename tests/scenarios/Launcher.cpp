#include "Launcher.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "ProgramRun.h"

namespace scenario {

namespace {

std::string ThisExecutable() {
  char path[MAX_PATH * 4] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

ScenarioFolder::ScenarioFolder() {
  static int next = 0;
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  path_ = std::string(base) + "ombrelis scenario " + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(next++);
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScenarioFolder::~ScenarioFolder() {
  RemoveTree(path_);
}

int RunProgram(const std::string& runName, const ScenarioFolder& folder) {
  std::string command = "\"" + ThisExecutable() + "\" --gtest_filter=ProgramRun." + runName;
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
  const std::string file = ExeFolder() + "SendMail_Lib.ini";
  WritePrivateProfileStringA("Relay", "Host", "127.0.0.1", file.c_str());
  WritePrivateProfileStringA("Relay", "Port", std::to_string(port).c_str(), file.c_str());
}

}  // namespace scenario
