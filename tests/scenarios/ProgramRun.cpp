/*
 * Runs the program from inside its own message loop, playing a scripted user. Constructing a
 * ProgramRun stores it in a static pointer. Run sets a 5 ms thread timer that runs the queued
 * steps and a 30 s watchdog that ends the application, then calls the real entry. The user-action
 * helpers send messages to the handles of the form's controls, and the read-back helpers take log
 * lines from the memo and balloons from the notification double. The timer callbacks act only
 * while a run is current, and the destructor clears the pointer.
 */
#include "ProgramRun.h"

#include <windows.h>

#include <commctrl.h>

#include "app/Program.h"
#include "platform/Application.h"
#include "win32/ControlWindows.h"

using app::runOmbrelis;
using platform::Application;
using platform::TControl;
using platform::TMenuItem;
using platform::TTimer;

namespace scenario {

using ombrelis::test::AttributeRow;
using ombrelis::test::EmulatedDrive;

// ---------------------------------------------------------------------------------------------
// Helpers

std::string MessageOf(const std::string& line) {
  // For example "10:00:00 * Started" gives "Started"; a line without " * " is returned whole.
  const std::string::size_type mark = line.find(" * ");
  return mark == std::string::npos ? line : line.substr(mark + 3);
}

std::string PaddedModel(int number) {
  std::string model = "OMBRELIS DISK " + std::to_string(number);
  // resize both pads short models with blanks and cuts long ones to 40 characters.
  model.resize(40, ' ');
  return model;
}

EmulatedDrive DriveAt(int number, int temperature) {
  AttributeRow reallocated{5, 100, 100, {}, 36};
  AttributeRow hours{9, 98, 98, {0x10, 0x27}, 0};
  // The temperature is stored as one byte, so values outside 0 to 255 wrap.
  AttributeRow temp{194, 100, 100, {static_cast<std::uint8_t>(temperature)}, 0};
  return EmulatedDrive::Make(
      {"OMBRELIS DISK " + std::to_string(number), "SN" + std::to_string(number), "FW1"},
      {reallocated, hours, temp});
}

// ---------------------------------------------------------------------------------------------
// The run

ProgramRun* ProgramRun::current_ = nullptr;

ProgramRun::ProgramRun() {
  current_ = this;
}

ProgramRun::~ProgramRun() {
  current_ = nullptr;
}

void ProgramRun::Do(std::function<void()> step) {
  steps_.push_back({std::move(step), nullptr});
}

void ProgramRun::WaitUntil(std::function<bool()> condition) {
  steps_.push_back({nullptr, std::move(condition)});
}

void CALLBACK ProgramRun::StepTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (current_) current_->RunNextStep();
}

void CALLBACK ProgramRun::Watchdog(HWND, UINT, UINT_PTR id, DWORD) {
  // The watchdog is killed on its first tick, so it can end the application at most once.
  KillTimer(nullptr, id);
  if (!current_) return;
  current_->watchdogFired_ = true;
  Application().Terminate();
}

void ProgramRun::RunNextStep() {
  // A step that opens a modal loop (the tray menu) lets this timer tick inside it.
  if (inStep_ || steps_.empty() || !Ombrelis_Form) return;
  inStep_ = true;
  // The step is copied before it is popped, so its action stays alive after pop_front. An action
  // is popped before it runs, while a waiting step is popped only once its condition holds and
  // otherwise stays to be retried on the next tick.
  Step step = steps_.front();
  if (step.until) {
    if (step.until()) steps_.pop_front();
  } else {
    steps_.pop_front();
    step.action();
  }
  inStep_ = false;
}

void ProgramRun::Run() {
  // With no window, SetTimer makes thread timers whose ids the system chooses. The timer callbacks
  // run in runOmbrelis's own message loop.
  const UINT_PTR stepTimer = SetTimer(nullptr, 0, 5, &StepTimer);
  const UINT_PTR watchdog = SetTimer(nullptr, 0, 30000, &Watchdog);
  const int result = runOmbrelis();
  KillTimer(nullptr, stepTimer);
  KillTimer(nullptr, watchdog);
  // A window that could not be made ends the run at once; the error display's box names why.
  EXPECT_EQ(result, 0) << "the program ended with " << result << "; its last box: "
                       << (dialogs.boxes.empty() ? "none" : dialogs.boxes.back().text);
  EXPECT_TRUE(steps_.empty()) << steps_.size()
                              << " steps of the user not done when the program ended";
  EXPECT_FALSE(watchdogFired_) << "the program did not end after the user's last step";
}

TOmbrelis_Form& ProgramRun::Form() {
  return *Ombrelis_Form;
}

void ProgramRun::Click(TControl* control) {
  SendMessageA(control->Handle(), BM_CLICK, 0, 0);
}

void ProgramRun::ClickInto(TControl* edit) {
  // The point (3,3) lies inside the edit's client area, so the click lands on it.
  SendMessageA(edit->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(edit->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

void ProgramRun::TypeOver(const std::string& text) {
  HWND focus = GetFocus();
  // Selecting everything first means the first typed character replaces the old text.
  SendMessageA(focus, EM_SETSEL, 0, -1);
  if (text.empty()) SendMessageA(focus, WM_CHAR, VK_BACK, 1);
  for (unsigned char c : text) SendMessageA(focus, WM_CHAR, c, 1);
}

void ProgramRun::Enter(TControl* edit, const std::string& text) {
  ClickInto(edit);
  ASSERT_EQ(GetFocus(), edit->Handle()) << edit->Name << " did not take the focus";
  TypeOver(text);
}

void ProgramRun::ChooseTab(const std::string& caption) {
  const std::vector<std::string> tabs = control_windows::tabCaptions(*Form().Main_PageControl);
  int index = -1;
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] == caption) index = static_cast<int>(i);
  ASSERT_GE(index, 0) << "no tab " << caption;
  HWND control = Form().Main_PageControl->Handle();
  RECT rect{};
  SendMessageA(control, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
  // The click goes to the centre of the tab's rectangle.
  const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(control, WM_LBUTTONUP, 0, at);
}

void ProgramRun::Minimise() {
  SendMessageA(Form().Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void ProgramRun::Close() {
  SendMessageA(Form().Handle(), WM_CLOSE, 0, 0);
}

void ProgramRun::Tick(TTimer* timer) {
  EXPECT_TRUE(timer->Enabled()) << timer->Name << " ticked while it is stopped";
  SendMessageA(timer->Handle(), WM_TIMER, 1, 0);
}

void ProgramRun::TrayIconEvent(UINT mouseMessage) {
  // Only the first NIM_ADD call is used. The icon's callback message goes to the window it named,
  // with the mouse message as lParam, as the notification area sends it.
  for (const NotifyCall& call : notifyArea.calls) {
    if (call.message != NIM_ADD) continue;
    SendMessageA(call.window, call.callbackMessage, call.id, mouseMessage);
    return;
  }
  ADD_FAILURE() << "no icon in the notification area";
}

void ProgramRun::TrayMenu(const std::string& caption) {
  // The menu opens at the pointer with nothing chosen; the user goes down to the item with
  // the arrow key (separators are skipped) and takes it with Enter.
  int downs = 0;
  bool found = false;
  for (const TMenuItem* item : Form().PopupMenu1->Items()) {
    if (item->IsSeparator()) continue;
    ++downs;
    if (item->Caption == caption) {
      found = true;
      break;
    }
  }
  ASSERT_TRUE(found) << "no item " << caption << " in the tray menu";
  HWND target = Application().Handle();
  for (int i = 0; i < downs; ++i) {
    // The keys are posted before the right click, because the menu's modal loop starts inside
    // TrayIconEvent and only then reads them from the queue. The key-up lParam has the
    // previous-state and transition bits set with a repeat count of 1.
    PostMessageA(target, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(target, WM_KEYUP, VK_DOWN, 0xC0000001);
  }
  PostMessageA(target, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(target, WM_KEYUP, VK_RETURN, 0xC0000001);
  TrayIconEvent(WM_RBUTTONDOWN);
  TrayIconEvent(WM_RBUTTONUP);
}

std::vector<std::string> ProgramRun::LogMessages() {
  std::vector<std::string> messages;
  for (const std::string& line : Form().Log_Memo->Lines()) messages.push_back(MessageOf(line));
  return messages;
}

bool ProgramRun::WindowShown() {
  return IsWindowVisible(Form().Handle()) != FALSE;
}

std::string ProgramRun::LastBalloonText() const {
  const std::vector<NotifyCall> balloons = notifyArea.Balloons();
  // Only the last balloon's text is given; none gives "".
  return balloons.empty() ? "" : balloons.back().info;
}

}  // namespace scenario
