// The window fixtures when the window cannot be made (this program is linked without the
// program's pictures and icon, so building it fails): the test fails in SetUp, naming the
// reason, its body does not run, and TearDown ends normally, so the run goes on to its summary.
//
// A test that fails cannot sit in the suite, so each fixture's test runs in a process of its
// own (this program again, with OMBRELIS_FIXTURE_RUN set and the test selected by name) and the
// check reads that run's output and exit code, as ctest would see them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "alerts/AlertFixture.h"
#include "settings/SettingsWindowFixture.h"
#include "win32/MainWindowFixture.h"

namespace {

constexpr char kBodyRan[] = "[fixture] the body ran";
constexpr char kTearDownEnded[] = "[fixture] TearDown ended";
constexpr char kReason[] = "the main window could not be made: Icon resource MAINICON not found";

// Each fixture as a test derives from it: it notes when its body runs and when the fixture's
// TearDown has returned.
template <class Fixture>
class Noted : public Fixture {
 protected:
  void TearDown() override {
    Fixture::TearDown();
    std::printf("%s\n", kTearDownEnded);
    std::fflush(stdout);
  }
  void Body() {
    std::printf("%s\n", kBodyRan);
    std::fflush(stdout);
    // A body that ran would reach for the window, as every test of these fixtures does.
    this->form().Show();
  }
};

class AloneLayout : public Noted<MainWindowFixture> {};
class AloneFull : public Noted<MainWindowFixture> {
 protected:
  TOmbrelis_Form::Creation creation() const override { return TOmbrelis_Form::Creation::Full; }
};
class AloneAlerts : public Noted<AlertFixture> {};
class AloneSettings : public Noted<SettingsWindow> {};

TEST_F(AloneLayout, Run) {
  Body();
}
TEST_F(AloneFull, Run) {
  Body();
}
TEST_F(AloneAlerts, Run) {
  Body();
}
TEST_F(AloneSettings, Run) {
  Body();
}

struct Outcome {
  bool ended = false;
  DWORD exitCode = 0;
  std::string output;
};

// Runs one test of this program in a process of its own, its output gathered in a file.
Outcome RunAlone(const std::string& test) {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  char outputPath[MAX_PATH] = {};
  GetTempFileNameA(folder, "ofx", 0, outputPath);

  Outcome outcome;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE output = CreateFileA(outputPath, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                              CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot make " << outputPath << ": " << GetLastError();
    return outcome;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = output;
  std::string command = "\"" + std::string(exe) + "\" --gtest_filter=" + test;
  PROCESS_INFORMATION process{};
  SetEnvironmentVariableA("OMBRELIS_FIXTURE_RUN", "1");
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  SetEnvironmentVariableA("OMBRELIS_FIXTURE_RUN", nullptr);
  if (!started) {
    ADD_FAILURE() << "cannot start " << command << ": " << GetLastError();
    CloseHandle(output);
    return outcome;
  }
  // A bound far beyond the run's second or so: a run that hangs fails here, not at ctest's
  // time-out.
  outcome.ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
  if (!outcome.ended) {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, 5000);
  }
  GetExitCodeProcess(process.hProcess, &outcome.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  SetFilePointer(output, 0, nullptr, FILE_BEGIN);
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(output, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    outcome.output.append(buffer, read);
  }
  CloseHandle(output);
  return outcome;
}

class WindowFixtureWithoutWindow : public testing::TestWithParam<const char*> {};

TEST_P(WindowFixtureWithoutWindow, FailsInSetUpNamingTheReasonAndTheRunGoesOn) {
  const std::string test = std::string(GetParam()) + ".Run";
  const Outcome run = RunAlone(test);
  ASSERT_TRUE(run.ended) << test << " did not end; its output:\n" << run.output;
  EXPECT_EQ(run.exitCode, 1u) << run.output;  // gtest's code for a failed test, not a crash's
  EXPECT_NE(run.output.find(kReason), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("thrown in SetUp()"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(kBodyRan), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(kTearDownEnded), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[  FAILED  ] " + test), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" 1 FAILED TEST"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WindowFixtureWithoutWindow,
                         testing::Values("AloneLayout", "AloneFull", "AloneAlerts",
                                         "AloneSettings"));

}  // namespace

// The fixtures' own tests (Alone*) fail by design: they run only when a check starts them.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const bool alone = GetEnvironmentVariableA("OMBRELIS_FIXTURE_RUN", nullptr, 0) > 0;
  if (!alone) {
    std::string filter = testing::GTEST_FLAG(filter);
    filter += filter.find('-') == std::string::npos ? "-Alone*" : ":Alone*";
    testing::GTEST_FLAG(filter) = filter;
  }
  const int result = RUN_ALL_TESTS();
  // A run whose name matched nothing checked nothing.
  if (alone && testing::UnitTest::GetInstance()->test_to_run_count() != 1) return 2;
  return result;
}
