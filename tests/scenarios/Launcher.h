#pragma once
// The test's side of a scenario: the runs of the program (each a process of its own, as a real
// start is, in a scratch folder as its current directory), and the mail library's settings that
// send the program's mail to the tests' SMTP sink (win32/SmtpSink.h) on 127.0.0.1.
#include <windows.h>

#include <string>

#include "TestFiles.h"

namespace scenario {

// Runs the program once: this executable again, running only the program run named
// (a test of the suite ProgramRun), with `folder` as its current directory. Gives the
// process's exit code: 0 when every check of the run held.
int RunProgram(const std::string& runName, const ScratchFolder& folder);
// The same, with a copy of this executable at `program` (and its mail library beside it).
int RunProgramAt(const std::wstring& program, const std::string& runName,
                 const ScratchFolder& folder);

// The settings file that the mail library beside this executable reads, or the one in
// `folder` (ending in a separator).
void PointMailRelayAt(int port);
void PointMailRelayAt(int port, const std::wstring& folder);

}  // namespace scenario
