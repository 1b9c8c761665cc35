#pragma once
// A picture control.
#include <windows.h>

#include <string>

#include "platform/controls/Control.h"

namespace platform {

// A picture control: stretched or not, drawn transparently or not, sized to its picture when
// AutoSize is on; raises OnClick for a left click.
class TImage : public TControl {
 public:
  bool Stretch = false;
  bool Transparent = false;
  bool AutoSize = false;

  const TBitmap& Picture() const { return picture_; }
  void SetPicture(const TBitmap& bitmap);
  TNotifyEvent OnClick;

 protected:
  CreateParams Params() const override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc);
  // Takes the picture's size when AutoSize is on, and repaints.
  void PictureChanged();
  TBitmap picture_;

 private:
  bool pressed_ = false;
};

}  // namespace platform
