// Measures the time from starting a program to its first shown main window (a visible
// top-level window larger than 100 x 100 pixels), for Ombrelis.exe and for a minimal window
// program, several runs each, alternating; prints the medians, their ratio and the size of
// Ombrelis.exe.
//   startup_benchmark <Ombrelis.exe> <minimal_window.exe> [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD pid;
  bool found;
};

BOOL CALLBACK FindShownWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != search->pid || !IsWindowVisible(hwnd)) return TRUE;
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (r.right - r.left <= 100 || r.bottom - r.top <= 100) return TRUE;
  search->found = true;
  return FALSE;
}

// Milliseconds from CreateProcess to the first shown main window; negative on failure.
double TimeToFirstWindow(const std::string& exe, const std::string& workDir) {
  LARGE_INTEGER freq, start, now;
  QueryPerformanceFrequency(&freq);
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  std::string command = "\"" + exe + "\"";
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workDir.c_str(), &si, &pi))
    return -1;
  double ms = -1;
  for (;;) {
    Search search{pi.dwProcessId, false};
    EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
    QueryPerformanceCounter(&now);
    double elapsed = 1000.0 * (now.QuadPart - start.QuadPart) / freq.QuadPart;
    if (search.found) {
      ms = elapsed;
      break;
    }
    if (elapsed > 30000 || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(1);
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_benchmark <Ombrelis.exe> <minimal_window.exe> [runs]\n");
    return 2;
  }
  std::string program = argv[1], minimal = argv[2];
  int runs = argc > 3 ? std::atoi(argv[3]) : 9;
  // The program writes its settings file in its current folder: give it a folder of its own.
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string workDir = std::string(temp) + "ombrelis-benchmark";
  CreateDirectoryA(workDir.c_str(), nullptr);

  // One run of each first, not counted: the first start of a program loads its libraries.
  TimeToFirstWindow(program, workDir);
  TimeToFirstWindow(minimal, workDir);
  std::vector<double> programTimes, minimalTimes;
  for (int i = 0; i < runs; ++i) {
    double a = TimeToFirstWindow(program, workDir);
    double b = TimeToFirstWindow(minimal, workDir);
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "a program did not show its window\n");
      return 1;
    }
    programTimes.push_back(a);
    minimalTimes.push_back(b);
  }
  double p = Median(programTimes), m = Median(minimalTimes);
  std::printf("start to first shown window, median of %d runs:\n", runs);
  std::printf("  Ombrelis.exe        %8.1f ms\n", p);
  std::printf("  minimal window      %8.1f ms\n", m);
  std::printf("  ratio               %8.2f\n", p / m);

  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (GetFileAttributesExA(program.c_str(), GetFileExInfoStandard, &info)) {
    unsigned long long size =
        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    std::printf("size of Ombrelis.exe  %llu bytes (%.1f KiB)\n", size, size / 1024.0);
  }
  return 0;
}
