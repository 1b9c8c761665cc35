/*
 * Turns the drawing descriptions into GDI objects: colours into RGB values, fonts into HFONTs, and
 * bitmap resources or copies into owned DIB sections. Each load, copy and clear goes through
 * Adopt, which keeps TBitmap's size in step with its handle. Draw selects the picture into a
 * temporary memory context and copies, stretches or transparently draws it onto the target.
 */
#include "platform/Graphics.h"

#include "platform/portable/PlatformError.h"

namespace platform {

COLORREF colorToRgb(COLORREF color) {
  // A set high byte marks a system colour with its index in the low byte, e.g. clBtnFace gives
  // GetSysColor(COLOR_BTNFACE); plain RGB values pass through unchanged.
  if (color & 0xFF000000) return GetSysColor(static_cast<int>(color & 0xFF));
  return color;
}

UniqueFont TFont::CreateHandle() const {
  return UniqueFont(CreateFontA(Height, 0, 0, 0, Bold ? FW_BOLD : FW_NORMAL, Italic, Underline,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Name.c_str()));
}

void TBitmap::Adopt(HBITMAP bmp) {
  handle_.reset(bmp);
  // The size is 0 x 0 for a null handle; otherwise GetObjectA reads it from the bitmap itself.
  width_ = height_ = 0;
  if (bmp) {
    BITMAP info{};
    GetObjectA(bmp, sizeof(info), &info);
    width_ = info.bmWidth;
    height_ = info.bmHeight;
  }
}

void TBitmap::LoadFromResourceName(const std::string& name) {
  auto bmp = static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bmp) throw PlatformError("Bitmap resource " + name + " not found");
  Adopt(bmp);
}

void TBitmap::Assign(const TBitmap& other) {
  if (other.Empty()) {
    Clear();
    return;
  }
  auto copy =
      static_cast<HBITMAP>(CopyImage(other.Handle(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!copy) throw PlatformError("Unable to copy a picture");
  Adopt(copy);
}

void TBitmap::Clear() {
  Adopt(nullptr);
}

void TBitmap::Draw(HDC dc, int x, int y, bool transparent, int w, int h) const {
  if (Empty()) return;
  if (w < 0) w = width_;
  if (h < 0) h = height_;
  // Drawing runs inside paints: without a surface to copy from, the picture is left out.
  const UniqueMemoryDc source(CreateCompatibleDC(dc));
  if (!source) return;
  const HDC src = source.get();
  const SelectedObject picture(src, handle_.get());
  if (!picture) return;
  if (transparent) {
    TransparentBlt(dc, x, y, w, h, src, 0, 0, width_, height_, TransparentColor());
  } else if (w == width_ && h == height_) {
    BitBlt(dc, x, y, w, h, src, 0, 0, SRCCOPY);
  } else {
    // COLORONCOLOR is used for the stretch, and the old mode is put back so the caller's context
    // is left as it was.
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, w, h, src, 0, 0, width_, height_, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
  }
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap, bool transparent) const {
  bitmap.Draw(dc_, x, y, transparent);
}

}  // namespace platform
