#include "Pixels.h"

#include <functional>

using platform::TBitmap;
using platform::TControl;

namespace {

// Draws into a fresh 32-bit top-down surface of the given size and reads it back.
Pixels Capture(int width, int height, const std::function<void(HDC)>& draw) {
  Pixels out;
  if (width <= 0 || height <= 0) return out;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, surface);
  draw(dc);
  GdiFlush();
  out.width = width;
  out.height = height;
  const auto* p = static_cast<const std::uint32_t*>(bits);
  out.rgb.assign(p, p + static_cast<size_t>(width) * height);
  for (auto& px : out.rgb) px &= 0x00FFFFFF;
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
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
  GdiFlush();
}
