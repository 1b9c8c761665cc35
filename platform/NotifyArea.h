// The notification area of the taskbar (Shell_NotifyIconA), behind a seam so that tests see
// every icon and balloon request without a shell.
#pragma once

#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include "platform/portable/Seam.h"

namespace platform {

class INotifyArea {
 public:
  virtual ~INotifyArea() = default;
  // Shell_NotifyIconA: message is NIM_ADD, NIM_MODIFY or NIM_DELETE.
  virtual bool notifyIcon(DWORD message, const NOTIFYICONDATAA& data) = 0;
};

template <>
INotifyArea& Seam<INotifyArea>::real;

}  // namespace platform
