#pragma once
// A text label.
#include <windows.h>

#include <string>

#include "platform/controls/Control.h"

namespace platform {

class TLabel : public TControl {
 public:
  // The label takes the size of its caption; on by default, and at once when switched on.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  void SetCaption(const std::string& caption) override;
  TNotifyEvent OnClick;

 protected:
  CreateParams Params() const override;
  void Command(WORD code) override;
  HBRUSH CtlColor(HDC dc) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void FitCaption();
  bool autoSize_ = true;
};

}  // namespace platform
