/*
 * Builds what the strip suites share: emulated drives made from identify fields and attribute
 * rows, identify-style padding, and pixel readers. The pixel readers turn a window's printed
 * client area or a bitmap into COLORREF values for exact colour checks. Picture captures once,
 * when it is constructed, so later drawing needs a new Picture. CellRect gives a report list
 * cell's rectangle for checks inside it.
 */
#include "StripTestSupport.h"

#include <commctrl.h>

#include "win32/DrawnPixels.h"

using platform::TListView;

namespace strip_test {

using ombrelis::test::AttributeRow;
using ombrelis::test::EmulatedDrive;
using ombrelis::test::IdentifyFields;

EmulatedDrive Drive(const std::string& model, const std::vector<AttributeRow>& rows,
                    const std::string& serial, const std::string& firmware) {
  IdentifyFields fields;
  fields.model = model;
  fields.serial = serial;
  fields.firmware = firmware;
  return EmulatedDrive::Make(fields, rows);
}

// The text must be no longer than the length; Padded("FW01", 8), for example, gives "FW01"
// followed by four blanks.
std::string Padded(const std::string& text, std::size_t length) {
  return text + std::string(length - text.size(), ' ');
}

std::vector<AttributeRow> SomeAttributes() {
  return {
      {0x01, 200, 200, {3, 0}, 51}, {0x09, 97, 97, {0x2C, 0x01}, 0}, {0xC2, 110, 98, {40, 0}, 0}};
}

std::uint8_t Features(const ombrelis::test::RecordedRequest& request) {
  // Gives 0 when the input has no fifth byte, so a short request matches no command.
  return request.input.size() > 4 ? request.input[4] : 0;
}

Picture::Picture(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  width_ = client.right;
  height_ = client.bottom;
  // WM_PRINTCLIENT with PRF_ERASEBKGND makes the window paint its background and client area into
  // the capture DC.
  pixels_ = drawnPixels(width_, height_, [&](HDC dc) {
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  });
}

COLORREF Picture::at(int x, int y) const {
  // A point outside the picture gives CLR_INVALID, which no RGB colour equals, so count skips any
  // part of an area beyond the edges.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const std::uint32_t rgb = pixels_[static_cast<std::size_t>(y) * width_ + x];
  // Each stored pixel has red in bits 16-23 and blue in bits 0-7; RGB repacks it as a COLORREF,
  // which keeps red in the lowest byte.
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int Picture::count(const RECT& area, COLORREF color) const {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) n += at(x, y) == color;
  return n;
}

std::vector<std::vector<COLORREF>> BitmapPixels(HBITMAP bitmap) {
  BITMAP header{};
  GetObjectA(bitmap, sizeof header, &header);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = header.bmWidth;
  // A negative height asks for a top-down DIB, so row 0 of bits is the bitmap's top row.
  info.bmiHeader.biHeight = -header.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(header.bmWidth) * header.bmHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  GetDIBits(dc, bitmap, 0, header.bmHeight, bits.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  std::vector<std::vector<COLORREF>> rows(header.bmHeight);
  for (int y = 0; y < header.bmHeight; ++y)
    for (int x = 0; x < header.bmWidth; ++x) {
      const std::uint32_t bgr = bits[static_cast<std::size_t>(y) * header.bmWidth + x];
      rows[y].push_back(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
    }
  return rows;
}

RECT CellRect(const TListView& list, int row, int column) {
  RECT cell{};
  cell.top = column;
  // On input, LVM_GETSUBITEMRECT reads the sub-item index from top and the kind of rectangle from
  // left.
  cell.left = LVIR_BOUNDS;
  SendMessageA(list.Handle(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
  if (column == 0) {
    // Column 0's bounds are the whole row's: cut them to the column's width.
    cell.right =
        cell.left + static_cast<int>(SendMessageA(list.Handle(), LVM_GETCOLUMNWIDTH, 0, 0));
  }
  return cell;
}

}  // namespace strip_test
