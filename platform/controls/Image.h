#pragma once
// A picture control.
#include <windows.h>

#include <string>

#include "platform/Graphics.h"
#include "platform/controls/Control.h"

namespace platform {

// A picture control: stretched or not, drawn transparently or not, sized to its picture when
// AutoSize is on; raises OnClick for a left click.
class TImage : public TControl {
 public:
  // Each takes effect at once: the picture is drawn again, or the control takes its size.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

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
  bool stretch_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
};

}  // namespace platform
