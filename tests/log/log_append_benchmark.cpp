// Benchmark: the cost of appending one log line to a page that holds 1 000 lines and to one
// that holds 100 000 lines, and their ratio (the goal is close to 1: appending costs the line,
// not the page). Two figures per size: AddLog itself, and AddLog followed by the message that
// shows the line in the window (what a user waits for). Run under Wine:
//   build/win32/wine-exec build/win32/tests/log/log_append_benchmark.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Log.h"
#include "app/Main_Unit.h"
#include "platform/Application.h"

using platform::Application;

namespace {

double Now() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int logged = 0;

void logLine() {
  AddLog("Show disk information " + std::to_string(++logged));
}

struct Cost {
  double addLog;    // microseconds per line, AddLog alone
  double withShow;  // microseconds per line, AddLog and the window showing the line
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The page is filled to `pageLines` lines and shown; then single lines are appended.
Cost CostPerLine(TOmbrelis_Form& form, int pageLines) {
  form.Log_Memo->Clear();
  logged = 0;
  const double fillStart = Now();
  while (logged < pageLines) logLine();
  Application().ProcessMessages();
  std::printf("  page filled with %d lines and shown in %.2f s\n", pageLines, Now() - fillStart);

  constexpr int kSamples = 101;
  std::vector<double> addLog, withShow;
  for (int i = 0; i < kSamples; ++i) {
    const double start = Now();
    logLine();
    const double logged = Now();
    Application().ProcessMessages();
    const double shown = Now();
    addLog.push_back((logged - start) * 1e6);
    withShow.push_back((shown - start) * 1e6);
  }
  return {Median(addLog), Median(withShow)};
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IONBF, 0);
  Application().Initialize();
  Application().SetTitle("Ombrelis");
  // The event source is not registered: the lines go to the page only.
  TOmbrelis_Form form(TOmbrelis_Form::Creation::LayoutOnly);
  form.Show();
  form.Main_PageControl->SetActivePage(form.Log_TabSheet);
  Application().ProcessMessages();

  std::printf("Appending one log line to the visible log page (median of 101 lines):\n");
  const Cost small = CostPerLine(form, 1000);
  const Cost large = CostPerLine(form, 100000);
  std::printf("%-24s %16s %26s\n", "", "AddLog alone", "AddLog + shown in window");
  std::printf("%-24s %13.1f us %23.1f us\n", "page of   1 000 lines", small.addLog, small.withShow);
  std::printf("%-24s %13.1f us %23.1f us\n", "page of 100 000 lines", large.addLog, large.withShow);
  std::printf("%-24s %16.2f %26.2f\n", "ratio 100 000 / 1 000", large.addLog / small.addLog,
              large.withShow / small.withShow);
  return 0;
}
