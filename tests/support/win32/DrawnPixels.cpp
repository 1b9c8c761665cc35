/*
 * Runs the caller's drawing on a fresh top-down 32-bit DIB section selected into a memory context,
 * then copies the pixels out as 0x00RRGGBB and releases the context and surface.
 */
#include "DrawnPixels.h"

#include <stdexcept>
#include <string>

std::vector<std::uint32_t> drawnPixels(int width, int height,
                                       const std::function<void(HDC)>& draw) {
  std::vector<std::uint32_t> pixels;
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!surface) {
    DeleteDC(dc);
    throw std::runtime_error("cannot make a 32-bit surface of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels");
  }
  HGDIOBJ old = SelectObject(dc, surface);
  draw(dc);
  // GDI may batch drawing calls; flushing makes them reach the bits before they are read.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  pixels.assign(first, first + static_cast<std::size_t>(width) * height);
  // Clearing the top byte lets tests compare plain 0x00RRGGBB colours, whatever the drawing left
  // there.
  for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
  // The old bitmap goes back into the context before the surface is deleted, as a selected bitmap
  // cannot be deleted.
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
  return pixels;
}
