#include "platform/NotifyArea.h"

namespace {

class RealNotifyArea final : public INotifyArea {
 public:
  bool NotifyIcon(DWORD message, const NOTIFYICONDATAA& data) override {
    NOTIFYICONDATAA copy = data;  // the API takes a non-const record it only reads
    return Shell_NotifyIconA(message, &copy) != FALSE;
  }
};

RealNotifyArea realNotifyArea;
INotifyArea* installedNotifyArea = &realNotifyArea;

}  // namespace

INotifyArea& NotifyArea() {
  return *installedNotifyArea;
}

INotifyArea* InstallNotifyArea(INotifyArea* seam) {
  INotifyArea* previous = installedNotifyArea;
  installedNotifyArea = seam ? seam : &realNotifyArea;
  return previous;
}
