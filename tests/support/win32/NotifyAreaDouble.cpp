#include "win32/NotifyAreaDouble.h"

#include <cstring>

namespace {

// The shell reads a text field up to its first zero byte or its end, whichever comes first.
template <std::size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

}  // namespace

bool NotifyAreaDouble::notifyIcon(DWORD message, const NOTIFYICONDATAA& data) {
  calls.push_back({message, data.hWnd, data.uID, data.uFlags, data.uCallbackMessage, data.hIcon,
                   Field(data.szTip), Field(data.szInfo), Field(data.szInfoTitle), data.dwInfoFlags,
                   data.uTimeout});
  if (onCall) onCall(calls.back());
  return result;
}

std::vector<NotifyCall> NotifyAreaDouble::Balloons() const {
  std::vector<NotifyCall> shown;
  for (const NotifyCall& call : calls)
    if (call.message == NIM_MODIFY && (call.flags & NIF_INFO) && !call.info.empty())
      shown.push_back(call);
  return shown;
}
