/*
 * Each TTimer owns a hidden message-only window whose WM_TIMER messages call OnTimer. Every change
 * of Enabled or Interval goes through Update, which kills the system timer and starts it again.
 * The destructor kills the timer and unties the window from the object before the window is
 * released.
 */
#include "platform/controls/Timer.h"

#include "platform/ErrorDisplay.h"
#include "platform/WindowClass.h"
#include "platform/portable/PlatformError.h"

namespace platform {

TTimer::TTimer() {
  // The function-local static registers the window class once, on the first timer made.
  static const ATOM registered = registerWindowClass("OmbrelisTimer", WindowProc, nullptr);
  (void)registered;
  // `this` goes in as the creation data, and WindowProc hands each message's lParam to
  // tieWindowObject to find the owning timer.
  window_.reset(CreateWindowExA(0, "OmbrelisTimer", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), this));
  if (!window_) throw PlatformError("Cannot create the window of a timer");
  Update();
}

TTimer::~TTimer() {
  if (window_) {
    KillTimer(window_.get(), 1);
    untieWindowObject(window_.get());
  }
}

void TTimer::Update() {
  // Killing first makes each change start a full period; an interval of 0 or a disabled timer
  // leaves it stopped.
  KillTimer(window_.get(), 1);
  if (enabled_ && interval_ > 0 && !SetTimer(window_.get(), 1, interval_, nullptr))
    throw PlatformError(Name.empty() ? "Cannot start a timer" : "Cannot start timer " + Name);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  Update();
}

LRESULT CALLBACK TTimer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* timer = static_cast<TTimer*>(tieWindowObject(hwnd, msg, lParam));
  if (msg == WM_TIMER) {
    // enabled_ is checked again because a WM_TIMER may already be queued when the timer is
    // disabled.
    if (timer && timer->enabled_ && timer->OnTimer) guarded([&] { timer->OnTimer(timer); });
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform
