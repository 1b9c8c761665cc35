#pragma once
// The test's side of a scenario: a folder that is the program's current directory, the runs of
// the program (each a process of its own, as a real start is), and an SMTP sink on 127.0.0.1
// that the real mail library delivers to.
#include <windows.h>
#include <winsock2.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace scenario {

// A folder of its own under the system's temporary folder; removed with its files at the end.
class ScenarioFolder {
 public:
  ScenarioFolder();
  ~ScenarioFolder();
  ScenarioFolder(const ScenarioFolder&) = delete;
  ScenarioFolder& operator=(const ScenarioFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// Runs the program once: this executable again, running only the program run named
// (a test of the suite ProgramRun), with `folder` as its current directory. Gives the
// process's exit code: 0 when every check of the run held.
int RunProgram(const std::string& runName, const ScenarioFolder& folder);

// The settings file that the mail library beside this executable reads.
void PointMailRelayAt(int port);

// A one-thread SMTP server on 127.0.0.1 that accepts every message.
class SmtpSink {
 public:
  SmtpSink();
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  int port() const { return port_; }
  // Stops serving; the record is complete afterwards.
  void finish();

  struct Message {
    std::vector<std::string> commands;  // every line outside the message data
    std::string data;                   // the message data up to its final ".\r\n"
  };
  std::vector<Message> messages;

 private:
  void serve();
  void session(SOCKET client);
  WSADATA wsa_{};
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The body of a received message (after the blank line that ends the headers, without the
// final line break and ".").
std::string BodyOf(const std::string& data);
// The value of a header line of a received message ("" when absent).
std::string HeaderOf(const std::string& data, const std::string& name);

}  // namespace scenario
