#pragma once
// Pictures, fonts and drawing surfaces of the control layer.
#include <windows.h>

#include <commctrl.h>

#include "platform/Handles.h"

#include <memory>
#include <string>

namespace platform {

// Colours are Win32 COLORREF values; the system colours are looked up when used.
constexpr COLORREF clWindowText = 0xFF000000 | COLOR_WINDOWTEXT;
constexpr COLORREF clBtnFace = 0xFF000000 | COLOR_BTNFACE;
constexpr COLORREF clWindow = 0xFF000000 | COLOR_WINDOW;
COLORREF colorToRgb(COLORREF color);

// A font as a description; the GDI font is made from it when a control or canvas needs it.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels, as CreateFont takes it
  COLORREF Color = clWindowText;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;

  UniqueFont CreateHandle() const;
  bool operator==(const TFont&) const = default;
};

// A device-dependent picture; empty until loaded or assigned.
class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(const TBitmap& other) { Assign(other); }
  TBitmap& operator=(const TBitmap& other) {
    if (this != &other) Assign(other);
    return *this;
  }

  // Loads a BITMAP resource of the executable by name; raises PlatformError when it is missing.
  void LoadFromResourceName(const std::string& name);
  // Takes a copy of the other bitmap's image (an empty bitmap gives an empty one); raises
  // PlatformError when the copy cannot be made.
  void Assign(const TBitmap& other);
  void Clear();

  bool Empty() const { return !handle_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  HBITMAP Handle() const { return handle_.get(); }
  // The colour left out when the picture is drawn transparently: magenta, as every picture
  // of the program is made.
  static constexpr COLORREF TransparentColor() { return RGB(255, 0, 255); }

  // Draws the picture with its upper-left corner at (x, y), scaled to w x h when those are
  // given, the transparent colour left out when asked.
  void Draw(HDC dc, int x, int y, bool transparent, int w = -1, int h = -1) const;

 private:
  void Adopt(HBITMAP bmp);
  UniqueBitmap handle_;
  int width_ = 0;
  int height_ = 0;
};

// A drawing surface handed to drawing events: the device context with the font and brush
// that the owner set before the event. What the handler leaves in Font is used afterwards.
class TCanvas {
 public:
  explicit TCanvas(HDC dc = nullptr) : dc_(dc) {}
  HDC Handle() const { return dc_; }
  void SetHandle(HDC dc) { dc_ = dc; }

  TFont Font;
  struct {
    COLORREF Color = clWindow;
  } Brush;

  void Draw(int x, int y, const TBitmap& bitmap, bool transparent = true) const;

 private:
  HDC dc_;
};

}  // namespace platform
