/*
 * Shows a bitmap in a window of its own class and turns a left press and release inside it into
 * OnClick. Each setter stores its flag and invalidates the whole client area, so the next WM_PAINT
 * redraws through Paint. Picture and AutoSize changes go through PictureChanged, which resizes the
 * control to the bitmap first.
 */
#include "platform/controls/Image.h"

#include "platform/ErrorDisplay.h"

namespace platform {

TControl::CreateParams TImage::Params() const {
  return {"OmbrelisImage", WS_VISIBLE, 0};
}

void TImage::SetPicture(const TBitmap& bitmap) {
  picture_.Assign(bitmap);
  PictureChanged();
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  PictureChanged();
}

void TImage::PictureChanged() {
  if (autoSize_ && !picture_.Empty()) SetSize(picture_.Width(), picture_.Height());
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TImage::Paint(HDC dc) {
  RECT r{};
  GetClientRect(Handle(), &r);
  // The background is filled only where the picture may leave it bare: when it is drawn
  // transparently, or when there is no picture.
  if (transparent_ || picture_.Empty()) FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (stretch_)
    picture_.Draw(dc, 0, 0, transparent_, r.right, r.bottom);
  else
    picture_.Draw(dc, 0, 0, transparent_);
}

LRESULT TImage::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Paint fills its own background, so the default erase is not needed.
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      Paint(dc);
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      // Capture makes the release arrive here even when the mouse has left the control.
      pressed_ = true;
      SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP:
      if (pressed_) {
        pressed_ = false;
        ReleaseCapture();
        // The coordinates are signed because a captured release can lie left of or above the
        // control, and PtInRect then rejects it.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT r{};
        GetClientRect(Handle(), &r);
        if (PtInRect(&r, pt) && OnClick) guarded([&] { OnClick(this); });
      }
      return 0;
    default:
      return TControl::WndProc(msg, wParam, lParam);
  }
}

}  // namespace platform
