#pragma once
// What the drive strip and detail page suites share: the main window, the emulated drives
// behind the device layer, the rows of a list as texts, and a list printed into a bitmap.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EmulatedDrive.h"
#include "app/Main_Unit.h"
#include "win32/ControlWindows.h"
#include "win32/MainWindowFixture.h"

namespace strip_test {

using Row = std::vector<std::string>;  // the caption, then the sub-items

using control_windows::listRows;

// A drive answering IDENTIFY DEVICE with these fields and S.M.A.R.T. tables of these rows.
ombrelis::test::EmulatedDrive Drive(const std::string& model,
                                    const std::vector<ombrelis::test::AttributeRow>& rows = {},
                                    const std::string& serial = "SERIAL",
                                    const std::string& firmware = "FW01");

// The text padded with blanks to the length, as a drive pads its identify strings.
std::string Padded(const std::string& text, std::size_t length);

// Three attributes that every drive of the page tests may carry.
std::vector<ombrelis::test::AttributeRow> SomeAttributes();

// The feature register of a recorded request: which S.M.A.R.T. command it carried.
std::uint8_t Features(const ombrelis::test::RecordedRequest& request);

// The main window as its layout makes it, with an emulated drive set behind the device layer;
// the set starts empty.
class MainWindowTest : public MainWindowFixture {
 protected:
  ombrelis::test::EmulatedDriveSet drives;
};

// A window's client area as the window prints it into a 32-bit bitmap.
class Picture {
 public:
  explicit Picture(HWND window);
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF at(int x, int y) const;
  // Pixels of exactly this colour inside the rectangle.
  int count(const RECT& area, COLORREF color) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// The pixels of a bitmap, top row first.
std::vector<std::vector<COLORREF>> BitmapPixels(HBITMAP bitmap);

// A cell of a report list, in the list's client coordinates.
RECT CellRect(const platform::TListView& list, int row, int column);

}  // namespace strip_test
