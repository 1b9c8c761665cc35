#pragma once
// Push buttons and check boxes.
#include <windows.h>

#include <string>

#include "platform/Handles.h"
#include "platform/controls/Control.h"

namespace platform {

class TCheckBox : public TControl {
 public:
  bool Checked() const { return checked_; }
  // Runs OnClick when, and only when, the ticked state changes.
  void SetChecked(bool checked);
  TNotifyEvent OnClick;

 protected:
  CreateParams Params() const override;
  void Command(WORD code) override;

 private:
  bool checked_ = false;
};

// A push button with a caption ("&" marks the accelerator) and an optional picture.
class TButton : public TControl {
 public:
  void Click();
  // Shows a 16 x 16 picture left of the caption; magenta is see-through.
  void SetGlyph(const std::string& resourceName);
  TNotifyEvent OnClick;

 protected:
  CreateParams Params() const override;
  void Command(WORD code) override;

 private:
  UniqueImageList glyph_;
};

}  // namespace platform
