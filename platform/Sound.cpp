/*
 * Implements the sound seam with mciSendStringW, and shows a failing command's reason through the
 * error display.
 */
#include "platform/Sound.h"

#include <windows.h>

#include <mmsystem.h>

#include "platform/ErrorDisplay.h"

namespace platform {
namespace {

class RealSound final : public ISound {
 public:
  bool mciExecute(const std::wstring& command) override {
    const MCIERROR error = mciSendStringW(command.c_str(), nullptr, 0, nullptr);
    if (error == 0) return true;
    wchar_t reason[256] = {};
    // If the device gives no text for the error, the failure is returned without showing anything.
    if (!mciGetErrorStringW(error, reason, 256)) return false;
    showError(std::wstring(L"The sound could not be played: ") + reason);
    return false;
  }
};

RealSound realSound;

}  // namespace

template <>
ISound& Seam<ISound>::real = realSound;

}  // namespace platform
