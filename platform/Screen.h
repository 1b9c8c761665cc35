#pragma once
// The screen seam: the screen's resolution in pixels per inch, so tests can give another one.

class IScreen {
 public:
  virtual ~IScreen() = default;
  // Logical pixels per inch of the screen (vertical; Windows keeps both directions equal).
  virtual int PixelsPerInch() = 0;
};

IScreen& Screen();                      // the installed instance (the real screen by default)
IScreen* InstallScreen(IScreen* seam);  // returns the previous one; nullptr restores the real
