#include "app/RolloverImage.h"

using platform::TBitmap;
using platform::TImage;

void TRolloverImage::SetOverBitmap(const TBitmap& bitmap) {
  overBitmap_.Assign(bitmap);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TRolloverImage::MouseEnter() {
  if (DesignMode) return;
  // Saved afresh at every entry, so a picture given while the pointer was away is the one
  // that comes back.
  SavedBitmap.Assign(Picture());
  SetPicture(overBitmap_);
}

void TRolloverImage::MouseLeave() {
  if (DesignMode) return;
  SetPicture(SavedBitmap);
}

LRESULT TRolloverImage::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEMOVE:
      // The first move onto the control is its entry; the system reports the leave once it
      // is asked to watch for it.
      if (!pointerInside_) {
        pointerInside_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
        MouseEnter();
      }
      break;
    case WM_MOUSELEAVE:
      if (pointerInside_) {
        pointerInside_ = false;
        MouseLeave();
      }
      return 0;
    default:
      break;
  }
  return TImage::WndProc(msg, wParam, lParam);
}
