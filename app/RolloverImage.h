#pragma once
// A picture button of the bottom bar: it shows its over bitmap while the mouse pointer is on
// it and its normal picture otherwise.
#include "platform/controls/Image.h"

class TRolloverImage : public platform::TImage {
 public:
  // The control's own over bitmap, not a copy: a change made to it shows at the pointer's
  // next entry.
  platform::TBitmap& OverBitmap() { return overBitmap_; }
  const platform::TBitmap& OverBitmap() const { return overBitmap_; }
  // Copies the bitmap's image into the control's own over bitmap, so the caller keeps its
  // bitmap, and repaints.
  void SetOverBitmap(const platform::TBitmap& bitmap);

  // The normal picture, copied at every entry of the pointer and given back when it leaves.
  platform::TBitmap SavedBitmap;

  // Set while the control is edited in a form designer: the pointer then changes nothing.
  bool DesignMode = false;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void MouseEnter();
  void MouseLeave();

  platform::TBitmap overBitmap_;
  bool pointerInside_ = false;
};
