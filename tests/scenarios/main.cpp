// One program for both sides of the scenarios: run by ctest it runs the scenario tests, each of
// which starts this program again for every run of Ombrelis (a test of the suite ProgramRun,
// selected by name, with OMBRELIS_PROGRAM_RUN set).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const bool programRun = GetEnvironmentVariableA("OMBRELIS_PROGRAM_RUN", nullptr, 0) > 0;
  std::string filter = ::testing::GTEST_FLAG(filter);
  if (!programRun) {
    // The program runs are started by the scenarios, never on their own.
    filter += filter.find('-') == std::string::npos ? "-ProgramRun.*" : ":ProgramRun.*";
    ::testing::GTEST_FLAG(filter) = filter;
  }
  const int result = RUN_ALL_TESTS();
  // A run whose name matched nothing checked nothing.
  if (programRun && ::testing::UnitTest::GetInstance()->test_to_run_count() != 1) return 2;
  return result;
}
