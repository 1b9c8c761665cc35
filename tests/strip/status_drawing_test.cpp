// The "Status" column of the drive strip and of the S.M.A.R.T. list, checked in the pixels the
// lists print: icon, text colour and face of the status cell, and the colour of the others.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "StripTestSupport.h"
#include "app/DriveDetails.h"
#include "app/DriveStrip.h"
#include "win32/DrawnPixels.h"

using platform::TBitmap;
using platform::TFont;
using platform::TListView;

namespace strip_test {
namespace {

constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

struct ListCase {
  const char* name;
  TListView* TOmbrelis_Form::*list;
  int statusColumn;
  POINT iconOffset;
  bool bold;
};

const ListCase kLists[] = {
    {"drive strip", &TOmbrelis_Form::HDDs_ListView, 3, {13, -2}, true},
    {"S.M.A.R.T. list", &TOmbrelis_Form::SMARTInfo_ListView, 6, {20, -3}, false},
};

const char* const kStatusTexts[] = {"OK", "BAD", "ok", "OK "};

class StatusDrawing : public MainWindowTest {
 protected:
  // One row per status text, the status cell holding that text.
  TListView& fill(const ListCase& which) {
    TListView& list = *(form().*which.list);
    for (const char* status : kStatusTexts) {
      if (which.statusColumn == 3) {
        AddDriveRow(list.ItemCount(), "Model", {38, 0, 100, 100});
      } else {
        AddSmartRow(0xC2, "Temperature             ", {38, 0, 100, 100});
      }
      list.SetSubItem(list.ItemCount() - 1, which.statusColumn - 1, status);
    }
    // Tall enough for every row to be painted (the strip shows two rows at its design height).
    list.SetBounds(list.Left(), list.Top(), list.Width(), 200);
    return list;
  }

  // Ink: pixels that are not the list's background, inside the cell's grid lines.
  static int ink(const Picture& picture, const RECT& cell) {
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    int n = 0;
    for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
      for (int x = cell.left + 1; x < cell.right - 1; ++x) n += picture.at(x, y) != background;
    return n;
  }

  // The ink of a text drawn with the list's font, regular or bold.
  static int textInk(const TListView& list, const std::string& text, bool bold) {
    TFont font = list.Font();
    font.Bold = bold;
    const platform::UniqueFont handle = font.CreateHandle();
    const std::vector<std::uint32_t> pixels = drawnPixels(200, 40, [&](HDC dc) {
      HGDIOBJ oldFont = SelectObject(dc, handle.get());
      RECT all{0, 0, 200, 40};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkMode(dc, TRANSPARENT);
      TextOutA(dc, 10, 10, text.data(), static_cast<int>(text.size()));
      SelectObject(dc, oldFont);
    });
    int n = 0;
    for (std::uint32_t pixel : pixels) n += pixel != 0xFFFFFF;
    return n;
  }
};

TEST_F(StatusDrawing, StatusTextIsGreenForExactlyOkElseRed) {
  for (const ListCase& which : kLists) {
    SCOPED_TRACE(which.name);
    TListView& list = fill(which);
    const Picture picture(list.Handle());
    for (int r = 0; r < list.ItemCount(); ++r) {
      const std::string status = kStatusTexts[r];
      SCOPED_TRACE("status \"" + status + "\"");
      const RECT cell = CellRect(list, r, which.statusColumn);
      const int green = picture.count(cell, kGreen);
      const int red = picture.count(cell, kRed);
      if (status == "OK") {
        EXPECT_GT(green, 0);
        EXPECT_EQ(red, 0);
      } else {
        EXPECT_GT(red, 0);
        EXPECT_EQ(green, 0);
      }
    }
  }
}

TEST_F(StatusDrawing, IconLandsAtTheRowPositionPlusTheOffsets) {
  const auto okPixels = BitmapPixels(form().OK_Image->Picture().Handle());
  const auto badPixels = BitmapPixels(form().BAD_Image->Picture().Handle());
  ASSERT_EQ(okPixels.size(), 16u);
  ASSERT_EQ(badPixels.size(), 16u);
  ASSERT_NE(okPixels, badPixels);
  const COLORREF seeThrough = TBitmap::TransparentColor();

  for (const ListCase& which : kLists) {
    SCOPED_TRACE(which.name);
    TListView& list = fill(which);
    const Picture picture(list.Handle());
    for (int r = 0; r < list.ItemCount(); ++r) {
      const std::string status = kStatusTexts[r];
      SCOPED_TRACE("status \"" + status + "\"");
      const auto& icon = status == "OK" ? okPixels : badPixels;
      const POINT position = list.ItemPosition(r);
      const int left = position.x + which.iconOffset.x;
      const int top = position.y + which.iconOffset.y;
      // The grid line above the row and the next row's icon cover the icon's top and bottom
      // lines; its middle rows stand as drawn.
      int drawn = 0, mismatched = 0;
      for (int y = 3; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
          const COLORREF shown = picture.at(left + x, top + y);
          EXPECT_NE(shown, seeThrough) << "see-through colour at " << x << "," << y;
          if (icon[y][x] == seeThrough) continue;
          ++drawn;
          mismatched += shown != icon[y][x];
        }
      EXPECT_GT(drawn, 10);
      EXPECT_EQ(mismatched, 0);
    }
  }
}

TEST_F(StatusDrawing, StatusTextIsBoldInTheStripOnly) {
  for (const ListCase& which : kLists) {
    SCOPED_TRACE(which.name);
    TListView& list = fill(which);
    const Picture picture(list.Handle());
    const int shown = ink(picture, CellRect(list, 0, which.statusColumn));
    const int regular = textInk(list, "OK", false);
    const int bold = textInk(list, "OK", true);
    ASSERT_LT(regular, bold);
    if (which.bold) {
      EXPECT_LT(std::abs(shown - bold), std::abs(shown - regular)) << shown;
    } else {
      EXPECT_LT(std::abs(shown - regular), std::abs(shown - bold)) << shown;
    }
  }
}

TEST_F(StatusDrawing, OtherColumnsAreRegularInTheWindowTextColour) {
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  for (const ListCase& which : kLists) {
    SCOPED_TRACE(which.name);
    TListView& list = *(form().*which.list);
    list.SetBounds(list.Left(), list.Top(), list.Width(), 200);
    // First cells that read like a status, then one whose status is "BAD".
    if (which.statusColumn == 3) {
      AddDriveRow(0, "OK", {38, 0, 100, 100});
      AddDriveRow(1, "Model", {45, 100, 0, 0});
    } else {
      AddSmartRow(0x0A, "OK", {100, 100, 100, 100});
      AddSmartRow(0xC2, "Temperature             ", {45, 0, 100, 100});
    }
    const Picture picture(list.Handle());
    for (int r = 0; r < 2; ++r) {
      for (int column = 1; column < which.statusColumn; ++column) {
        SCOPED_TRACE(testing::Message() << "row " << r << " column " << column);
        const RECT cell = CellRect(list, r, column);
        EXPECT_GT(picture.count(cell, windowText), 0);
        EXPECT_EQ(picture.count(cell, kGreen), 0);
        EXPECT_EQ(picture.count(cell, kRed), 0);
      }
    }
    // The "OK" cell of column 1 is as heavy as regular text, not bold.
    const int shown = ink(picture, CellRect(list, 0, 1));
    EXPECT_LT(std::abs(shown - textInk(list, "OK", false)),
              std::abs(shown - textInk(list, "OK", true)));
  }
}

}  // namespace
}  // namespace strip_test
