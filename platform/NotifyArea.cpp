#include "platform/NotifyArea.h"
#include "platform/portable/Seam.h"

namespace {

class RealNotifyArea final : public INotifyArea {
 public:
  bool NotifyIcon(DWORD message, const NOTIFYICONDATAA& data) override {
    NOTIFYICONDATAA copy = data;  // the API takes a non-const record it only reads
    return Shell_NotifyIconA(message, &copy) != FALSE;
  }
};

RealNotifyArea realNotifyArea;
Seam<INotifyArea> installedNotifyArea(realNotifyArea);

}  // namespace

INotifyArea& NotifyArea() {
  return installedNotifyArea.get();
}

INotifyArea* InstallNotifyArea(INotifyArea* seam) {
  return installedNotifyArea.install(seam);
}
