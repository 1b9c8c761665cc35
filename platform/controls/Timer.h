#pragma once
// A timer component.
#include <windows.h>

#include <string>

#include "platform/Handles.h"
#include "platform/controls/Component.h"

namespace platform {

// A timer: ticks every Interval milliseconds while Enabled. Enabling a running timer changes
// nothing; enabling a stopped one starts a full period.
class TTimer : public TComponent {
 public:
  TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);
  TNotifyEvent OnTimer;
  HWND Handle() const { return window_.get(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Update();
  UniqueWindow window_;
  bool enabled_ = true;
  unsigned interval_ = 1000;
};

}  // namespace platform
