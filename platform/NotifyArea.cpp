#include "platform/NotifyArea.h"

namespace platform {
namespace {

class RealNotifyArea final : public INotifyArea {
 public:
  bool notifyIcon(DWORD message, const NOTIFYICONDATAA& data) override {
    NOTIFYICONDATAA copy = data;  // the API takes a non-const record it only reads
    return Shell_NotifyIconA(message, &copy) != FALSE;
  }
};

RealNotifyArea realNotifyArea;

}  // namespace

template <>
INotifyArea& Seam<INotifyArea>::real = realNotifyArea;

}  // namespace platform
