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

// ---------------------------------------------------------------------------------------------
// SMTP sink

namespace {

bool Receive(SOCKET client, std::string& buffer) {
  char chunk[1024];
  const int n = recv(client, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buffer.append(chunk, static_cast<std::size_t>(n));
  return true;
}

void Say(SOCKET client, const std::string& reply) {
  const std::string line = reply + "\r\n";
  send(client, line.data(), static_cast<int>(line.size()), 0);
}

}  // namespace

SmtpSink::SmtpSink() {
  WSAStartup(MAKEWORD(2, 2), &wsa_);
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ADD_FAILURE() << "the sink cannot listen: " << WSAGetLastError();
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

SmtpSink::~SmtpSink() {
  finish();
  WSACleanup();
}

void SmtpSink::finish() {
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
  closesocket(listener_);
}

void SmtpSink::serve() {
  while (!stop_) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listener_, &set);
    timeval tv{0, 20000};
    if (select(0, &set, nullptr, nullptr, &tv) != 1) continue;
    SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    session(client);
    closesocket(client);
  }
}

void SmtpSink::session(SOCKET client) {
  Message message;
  std::string buffer;
  Say(client, "220 sink ready");
  for (;;) {
    std::string::size_type end;
    while ((end = buffer.find("\r\n")) == std::string::npos) {
      if (!Receive(client, buffer)) {
        messages.push_back(message);
        return;
      }
    }
    const std::string line = buffer.substr(0, end);
    buffer.erase(0, end + 2);
    message.commands.push_back(line);
    const std::string verb = line.substr(0, 4);
    if (verb == "EHLO" || verb == "HELO") {
      Say(client, "250 sink greets you");
    } else if (verb == "DATA") {
      Say(client, "354 go ahead");
      while ((end = buffer.find("\r\n.\r\n")) == std::string::npos) {
        if (!Receive(client, buffer)) {
          messages.push_back(message);
          return;
        }
      }
      message.data = buffer.substr(0, end + 5);
      buffer.erase(0, end + 5);
      Say(client, "250 queued");
    } else if (verb == "QUIT") {
      Say(client, "221 bye");
      messages.push_back(message);
      return;
    } else {
      Say(client, "250 ok");
    }
  }
}

std::string BodyOf(const std::string& data) {
  const std::string::size_type blank = data.find("\r\n\r\n");
  if (blank == std::string::npos) return "";
  std::string body = data.substr(blank + 4);
  if (body.size() >= 5 && body.compare(body.size() - 5, 5, "\r\n.\r\n") == 0)
    body.resize(body.size() - 5);
  return body;
}

std::string HeaderOf(const std::string& data, const std::string& name) {
  const std::string key = name + ": ";
  std::string::size_type pos = 0;
  while (pos < data.size()) {
    const std::string::size_type end = data.find("\r\n", pos);
    const std::string line = data.substr(pos, end - pos);
    if (line.empty()) break;
    if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
    if (end == std::string::npos) break;
    pos = end + 2;
  }
  return "";
}

}  // namespace scenario
