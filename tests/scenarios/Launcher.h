#pragma once
// The test's side of a scenario: a folder that is the program's current directory, the runs of
// the program (each a process of its own, as a real start is), and the mail library's settings
// that send the program's mail to the tests' SMTP sink (win32/SmtpSink.h) on 127.0.0.1.
#include <windows.h>

#include <string>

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

}  // namespace scenario
