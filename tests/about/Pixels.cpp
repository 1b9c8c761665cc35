/*
 * Test helpers that read a bitmap's pixels or a control's painting back through drawnPixels, and
 * fill a bitmap with one colour.
 */
#include "Pixels.h"

#include <functional>

#include "win32/DrawnPixels.h"

using platform::TBitmap;
using platform::TControl;

namespace {

Pixels Capture(int width, int height, const std::function<void(HDC)>& draw) {
  Pixels out;
  out.rgb = drawnPixels(width, height, draw);
  // When nothing is captured, width and height stay 0, so the result equals a default Pixels.
  if (!out.rgb.empty()) {
    out.width = width;
    out.height = height;
  }
  return out;
}

}  // namespace

Pixels PixelsOf(const TBitmap& bitmap) {
  return Capture(bitmap.Width(), bitmap.Height(), [&](HDC dc) { bitmap.Draw(dc, 0, 0, false); });
}

Pixels PaintedBy(const TControl& control) {
  RECT r{};
  GetClientRect(control.Handle(), &r);
  return Capture(r.right, r.bottom, [&](HDC dc) {
    // WM_PRINTCLIENT makes the control paint its client area into the capture's DC instead of its
    // window.
    SendMessageA(control.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  });
}

void Fill(const TBitmap& bitmap, COLORREF colour) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap.Handle());
  RECT r{0, 0, bitmap.Width(), bitmap.Height()};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  // The flush finishes the fill before anyone reads the bitmap.
  GdiFlush();
}
