#pragma once
// One run of the whole program inside a scenario test: the seams hold their doubles (emulated
// drives, power, sound, boxes and dialogs answering as a scripted user, notification area,
// event log, shell), the mail goes through the real mail library, and the program runs from its
// real entry (app::runOmbrelis) with its own message loop until its window closes.
//
// The user is a list of steps run one at a time from a thread timer inside that message loop,
// so every step sees the window as the loop leaves it between messages. Steps act only as a
// user would: messages for clicks, typing, focus changes, minimise, the tray icon's mouse
// events and menu, the answers to the boxes, and closing. Timers whose period would make the
// test slow are ticked by sending WM_TIMER to the timer's window.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "EmulatedDrive.h"
#include "app/Main_Unit.h"
#include "win32/EventLogRecorder.h"
#include "win32/FakeDialogs.h"
#include "win32/NotifyAreaDouble.h"
#include "win32/PowerDouble.h"
#include "win32/ShellRecorder.h"
#include "win32/SoundDouble.h"

namespace scenario {

// The message of a log line: what follows the date and time and " * ".
std::string MessageOf(const std::string& line);

// A drive as the emulated set describes it: model "OMBRELIS DISK <n>", a temperature attribute
// (194) reporting `temperature` degrees, and a few further attributes.
ombrelis::test::EmulatedDrive DriveAt(int number, int temperature);
// The model string as the drive layer gives it: padded with blanks to 40 characters.
std::string PaddedModel(int number);

class ProgramRun {
 public:
  ProgramRun();
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Steps of the user, run in order once the message loop runs.
  void Do(std::function<void()> step);
  // A step that waits (tick after tick) until the condition holds.
  void WaitUntil(std::function<bool()> condition);

  // Runs the program from its entry until its window closes; fails the test when the program
  // ends with an error (its window could not be made: the error box's text says why), when the
  // user's steps are not all done by then, or when the program is still running a while after
  // them.
  void Run();

  // The program's main window (valid while the program runs).
  static TOmbrelis_Form& Form();

  // --- the user's actions ---
  // A click on a button or check box.
  static void Click(platform::TControl* control);
  // A click into an edit: it takes the input focus (the control that had it loses it).
  static void ClickInto(platform::TControl* edit);
  // Replaces the focused edit's text by typing: select all, then one WM_CHAR per character
  // (an empty text is a backspace over the selection).
  static void TypeOver(const std::string& text);
  // Clicks into the edit and types the text over what it holds.
  static void Enter(platform::TControl* edit, const std::string& text);
  // A click on the tab with this caption.
  static void ChooseTab(const std::string& caption);
  // The minimise command of the window's system menu.
  static void Minimise();
  // The window's close button.
  static void Close();
  // One tick of a running timer of the program.
  static void Tick(platform::TTimer* timer);
  // Mouse events on the tray icon, as the notification area reports them.
  void TrayIconEvent(UINT mouseMessage);
  // A right click on the tray icon, then the item of its menu with this caption.
  void TrayMenu(const std::string& caption);

  // --- what the user sees ---
  static std::vector<std::string> LogMessages();
  static bool WindowShown();
  // The text of the last balloon shown on the tray icon ("" when none).
  std::string LastBalloonText() const;

  ombrelis::test::EmulatedDriveSet drives;
  PowerDouble power;
  SoundDouble sound;
  FakeDialogs dialogs;
  NotifyAreaDouble notifyArea;
  EventLogRecorder eventLog;
  ShellRecorder shell;

 private:
  static void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD);
  static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD);
  void RunNextStep();

  struct Step {
    std::function<void()> action;
    std::function<bool()> until;
  };
  std::deque<Step> steps_;
  bool inStep_ = false;
  bool watchdogFired_ = false;
  static ProgramRun* current_;
};

}  // namespace scenario
