#pragma once
// A one-line edit.
#include <windows.h>

#include <string>

#include "platform/controls/Control.h"

namespace platform {

// A one-line edit: OnChange when its text changes (byte for byte), OnExit when the input
// focus leaves it for another control of the same window.
class TEdit : public TControl {
 public:
  // No copy: a text may be as long as the memory allows.
  const std::string& Text() const { return text_; }
  // The control ends a text at a NUL byte; a text it cannot take at all (one too large for its
  // memory) leaves the old text and runs nothing. Text() tells what it holds.
  void SetText(const std::string& text);
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

  std::string Caption() const override { return Text(); }
  void SetCaption(const std::string& caption) override { SetText(caption); }
  void DoExit() override;

 protected:
  CreateParams Params() const override;
  void CreateWnd() override;
  void Command(WORD code) override;

 private:
  std::string text_;
  bool settingText_ = false;
};

}  // namespace platform
