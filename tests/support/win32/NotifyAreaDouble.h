// Records every request to the notification area instead of passing it to the shell.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "platform/NotifyArea.h"

struct NotifyCall {
  DWORD message;  // NIM_ADD, NIM_MODIFY, NIM_DELETE
  HWND window;
  UINT id;
  UINT flags;
  UINT callbackMessage;
  HICON icon;
  std::string tip;
  std::string info;
  std::string infoTitle;
  DWORD infoFlags;
  UINT timeout;
};

// Installed for its lifetime; restores the previous instance when it goes.
class NotifyAreaDouble final : public platform::INotifyArea {
 public:
  bool notifyIcon(DWORD message, const NOTIFYICONDATAA& data) override;

  // The balloons shown: requests that set a balloon text (taking one down sets none).
  std::vector<NotifyCall> Balloons() const;

  std::vector<NotifyCall> calls;
  bool result = true;  // what every request answers
  // Runs at every request, after it is recorded (to look at the window at that moment).
  std::function<void(const NotifyCall&)> onCall;

 private:
  ScopedSeam<platform::INotifyArea> installed_{*this};
};
