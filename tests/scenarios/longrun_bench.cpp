// The long run: the program's window with four emulated drives through 10 000 temperature
// checks, 10 000 tray refreshes with their balloons and 200 000 log lines, with the process's
// GDI and USER objects, kernel handles and private memory printed before and after each part.
// The goal is no growth of objects or handles at all, and memory growth equal to the log text.
// A benchmark, not a test: it prints figures and judges nothing.
//   scripts/bench-longrun
#include <windows.h>
// After <windows.h>.
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "EmulatedDrive.h"
#include "ScopedSeam.h"
#include "TestFiles.h"
#include "app/Log.h"
#include "app/Main_Unit.h"
#include "platform/Application.h"
#include "platform/EventLog.h"
#include "platform/NotifyArea.h"
#include "win32/FakeDialogs.h"
#include "win32/PowerDouble.h"
#include "win32/SoundDouble.h"

using platform::Application;
using platform::IEventLogApi;
using platform::INotifyArea;

namespace {

// The full run's counts; a divisor on the command line makes a shorter run, and a second
// number sets the log lines alone (appending to the log page costs more the longer the page).
int kChecks = 10000;
int kRefreshes = 10000;
int kLogLines = 200000;

// Doubles that keep nothing, so that what grows is the program's own.
class QuietNotifyArea final : public INotifyArea {
 public:
  bool notifyIcon(DWORD message, const NOTIFYICONDATAA& data) override {
    if (message == NIM_MODIFY && data.szInfo[0]) ++balloons;
    return true;
  }
  long balloons = 0;

 private:
  ScopedSeam<INotifyArea> installed_{*this};
};

class QuietEventLog final : public IEventLogApi {
 public:
  HANDLE registerSource(const char*, const char*) override {
    return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(0x4E00));
  }
  BOOL report(HANDLE, WORD, WORD, DWORD, PSID, WORD, DWORD, const char**, void*) override {
    ++entries;
    return TRUE;
  }
  BOOL deregisterSource(HANDLE) override { return TRUE; }
  long entries = 0;

 private:
  ScopedSeam<IEventLogApi> installed_{*this};
};

struct Counts {
  long gdi = 0;
  long user = 0;
  long handles = 0;
  long privateBytes = 0;
};

// The figures as Windows reports them.
Counts Reported() {
  Counts c;
  HANDLE process = GetCurrentProcess();
  c.gdi = static_cast<long>(GetGuiResources(process, GR_GDIOBJECTS));
  c.user = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
  DWORD handles = 0;
  GetProcessHandleCount(process, &handles);
  c.handles = static_cast<long>(handles);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  c.privateBytes = static_cast<long>(memory.PrivateUsage);
  return c;
}

// Wine (8.0) answers the calls above with nothing (GetGuiResources is not implemented, the
// handle count and PrivateUsage stay 0), so the same figures are also counted directly: live
// objects by probing every handle value, private memory by walking the address space.
Counts Counted() {
  Counts c;
  for (UINT_PTR i = 1; i < 0x10000; ++i)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(i))) ++c.gdi;
  const DWORD pid = GetCurrentProcessId();
  for (UINT_PTR i = 0x20; i < 0x10000; i += 2) {
    if (IsWindow(reinterpret_cast<HWND>(i))) {
      DWORD owner = 0;
      GetWindowThreadProcessId(reinterpret_cast<HWND>(i), &owner);
      if (owner == pid) ++c.user;
    } else if (IsMenu(reinterpret_cast<HMENU>(i))) {
      ++c.user;
    } else {
      ICONINFO info{};
      if (GetIconInfo(reinterpret_cast<HICON>(i), &info)) {
        ++c.user;
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
      }
    }
  }
  DWORD flags = 0;
  for (UINT_PTR i = 4; i < 0x10000; i += 4)
    if (GetHandleInformation(reinterpret_cast<HANDLE>(i), &flags)) ++c.handles;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
      c.privateBytes += static_cast<long>(region.RegionSize);
    if (static_cast<const char*>(region.BaseAddress) + region.RegionSize < at) break;
  }
  return c;
}

struct Figures {
  Counts reported;
  Counts counted;
};

Figures Measure() {
  return {Reported(), Counted()};
}

void PrintCounts(const char* part, const char* how, const Counts& before, const Counts& after) {
  std::printf(
      "%-20s %-9s GDI %5ld -> %-5ld USER %5ld -> %-5ld handles %5ld -> %-5ld "
      "private %10ld -> %-10ld (%+ld bytes)\n",
      part, how, before.gdi, after.gdi, before.user, after.user, before.handles, after.handles,
      before.privateBytes, after.privateBytes, after.privateBytes - before.privateBytes);
}

void Print(const char* part, const Figures& before, const Figures& after, DWORD ms) {
  PrintCounts(part, "reported", before.reported, after.reported);
  PrintCounts(part, "counted", before.counted, after.counted);
  if (ms) std::printf("%-20s %lu ms\n", part, ms);
  std::fflush(stdout);
}

void Pump() {
  Application().ProcessMessages();
}

// A drive of the set at the given temperature.
ombrelis::test::EmulatedDrive Drive(int number, int temperature) {
  ombrelis::test::AttributeRow temp{194, 100, 100, {static_cast<std::uint8_t>(temperature)}, 0};
  ombrelis::test::AttributeRow hours{9, 98, 98, {0x10, 0x27}, 0};
  return ombrelis::test::EmulatedDrive::Make(
      {"LONG RUN DISK " + std::to_string(number), "SN" + std::to_string(number), "FW1"},
      {hours, temp});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::atoi(argv[1]) > 1) {
    const int divisor = std::atoi(argv[1]);
    kChecks /= divisor;
    kRefreshes /= divisor;
    kLogLines /= divisor;
  }
  if (argc > 2 && std::atoi(argv[2]) > 0) kLogLines = std::atoi(argv[2]);
  ombrelis::test::EmulatedDriveSet drives;
  for (int n = 0; n < 4; ++n) drives.add(static_cast<std::uint8_t>(n), Drive(n, 35 + n));
  PowerDouble power;
  SoundDouble sound;
  FakeDialogs dialogs;  // every box is unexpected: the run names each at its end
  QuietNotifyArea notifyArea;
  QuietEventLog eventLog;

  // A folder of its own as the current directory, for the settings file the close writes.
  ScratchFolder folder("longrun");
  CurrentFolder inFolder(folder.path());

  Application().Initialize();
  Application().SetTitle("Ombrelis");
  {
    TOmbrelis_Form form;
    form.Show();
    Pump();
    // The options of the run: the checks run on the check timer, the refreshes show the
    // balloon; the limit is above every drive, so no check raises an alert.
    form.TempWarn_CheckBox->SetChecked(true);
    form.DiskStatus_CheckBox->SetChecked(true);
    form.MaxTemp = 90;
    // One of each first, so that what is made once on first use is not counted as growth.
    for (int i = 0; i < 100; ++i) {
      SendMessageA(form.CheckTemp_Timer->Handle(), WM_TIMER, 1, 0);
      form.Checkdrivenow1->Click();
    }
    AddLog("warm-up");
    Pump();
    drives.clearRequests();
    std::printf("Long run: %d drives in the strip, %d checks, %d tray refreshes, %d log lines\n",
                form.HDDs_ListView->ItemCount(), kChecks, kRefreshes, kLogLines);

    const Figures start = Measure();
    DWORD t = GetTickCount();
    for (int i = 0; i < kChecks; ++i) {
      SendMessageA(form.CheckTemp_Timer->Handle(), WM_TIMER, 1, 0);
      if (i % 100 == 0) {
        Pump();
        drives.clearRequests();  // the emulated drives' own record of requests
      }
    }
    Pump();
    const Figures afterChecks = Measure();
    Print("temperature checks", start, afterChecks, GetTickCount() - t);

    t = GetTickCount();
    const long balloonsBefore = notifyArea.balloons;
    for (int i = 0; i < kRefreshes; ++i) {
      form.Checkdrivenow1->Click();
      if (i % 100 == 0) {
        Pump();
        drives.clearRequests();
      }
    }
    Pump();
    const Figures afterRefreshes = Measure();
    Print("tray refreshes", afterChecks, afterRefreshes, GetTickCount() - t);

    const std::string message = "Show disk information";
    const int pageBefore = GetWindowTextLengthA(form.Log_Memo->Handle());
    t = GetTickCount();
    DWORD lap = t;
    for (int i = 1; i <= kLogLines; ++i) {
      AddLog(message);
      if (i % 1000 == 0) Pump();
      if (i % 5000 == 0) {
        std::printf("  %6d lines: %.2f ms per line over the last 5000\n", i,
                    (GetTickCount() - lap) / 5000.0);
        std::fflush(stdout);
        lap = GetTickCount();
      }
    }
    Pump();
    const Figures afterLog = Measure();
    Print("log lines", afterRefreshes, afterLog, GetTickCount() - t);
    const int pageAfter = GetWindowTextLengthA(form.Log_Memo->Handle());

    Print("whole run", start, afterLog, 0);
    const double textPerLine = static_cast<double>(pageAfter - pageBefore) / kLogLines;
    const double memoryPerLine =
        static_cast<double>(afterLog.counted.privateBytes - afterRefreshes.counted.privateBytes) /
        kLogLines;
    std::printf(
        "log text per line (with CR LF): %.1f bytes; private memory per log line: %.1f bytes\n",
        textPerLine, memoryPerLine);
    std::printf(
        "balloons shown: %ld; event-log entries: %ld; drive handles left open: %d; "
        "alerts: %zu sounds, %zu power calls\n",
        notifyArea.balloons - balloonsBefore, eventLog.entries, drives.openHandles(),
        sound.commands.size(), power.calls.size());
    form.Close();
  }
  for (const FakeDialogs::Box& box : dialogs.boxes)
    std::printf("unexpected box: %s\n", box.text.c_str());
  return 0;
}
