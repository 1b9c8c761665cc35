#pragma once
// Reading pictures back pixel by pixel: a bitmap's own pixels, and what a control paints.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/controls/Control.h"

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, top row first
  bool operator==(const Pixels&) const = default;
  std::uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// The bitmap's image (an empty bitmap gives an empty picture).
Pixels PixelsOf(const platform::TBitmap& bitmap);
// What the control paints into its client area.
Pixels PaintedBy(const platform::TControl& control);
// The same picture in one colour (to tell the caller's copy from the control's).
void Fill(const platform::TBitmap& bitmap, COLORREF colour);
