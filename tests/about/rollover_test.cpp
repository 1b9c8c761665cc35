// The rollover picture buttons of the bottom bar, driven by the mouse messages their windows
// receive.
#include <windows.h>

#include "Pixels.h"
#include "win32/MainWindowFixture.h"

using platform::TBitmap;

namespace {

class Rollover : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    normal = PixelsOf(button().Picture());
    over = PixelsOf(button().OverBitmap());
    ASSERT_FALSE(normal.rgb.empty());
    ASSERT_NE(normal, over);
  }

  TRolloverImage& button() { return *form().helpRollover; }

  // The pointer moves onto the control (a first move and one more inside it), or off it.
  static void Enter(TRolloverImage& b) {
    SendMessageA(b.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    SendMessageA(b.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 4));
  }
  static void Leave(TRolloverImage& b) { SendMessageA(b.Handle(), WM_MOUSELEAVE, 0, 0); }

  static TBitmap Load(const char* name) {
    TBitmap b;
    b.LoadFromResourceName(name);
    return b;
  }

  // Shows picture p and paints it.
  static void ExpectShows(TRolloverImage& b, const Pixels& p) {
    EXPECT_EQ(PixelsOf(b.Picture()), p);
    EXPECT_EQ(PaintedBy(b), p);
  }

  Pixels normal;
  Pixels over;
};

TEST_F(Rollover, EntryShowsTheOverBitmapAndLeaveRestoresThePicture) {
  ExpectShows(button(), normal);
  Enter(button());
  ExpectShows(button(), over);
  EXPECT_EQ(PixelsOf(button().SavedBitmap), normal);
  Leave(button());
  ExpectShows(button(), normal);
  // The over bitmap itself is left as it was.
  EXPECT_EQ(PixelsOf(button().OverBitmap()), over);
  EXPECT_EQ(button().Width(), 32);
  EXPECT_EQ(button().Height(), 27);
}

TEST_F(Rollover, PictureReplacedWhileThePointerIsAwayComesBackAfterTheNextVisit) {
  Enter(button());
  Leave(button());
  const TBitmap other = Load("BAR_ABOUTROLLOVER");
  button().SetPicture(other);
  Enter(button());
  ExpectShows(button(), over);
  Leave(button());
  ExpectShows(button(), PixelsOf(other));
}

TEST_F(Rollover, PictureGivenWhileThePointerIsOverIsReplacedOnLeave) {
  Enter(button());
  button().SetPicture(Load("BAR_ABOUTROLLOVER"));
  Leave(button());
  ExpectShows(button(), normal);
}

TEST_F(Rollover, WritingOverBitmapCopiesAndRepaints) {
  ShowWindow();
  ASSERT_FALSE(GetUpdateRect(button().Handle(), nullptr, FALSE));
  TBitmap mine = Load("BAR_HELPROLLOVER");
  Fill(mine, RGB(10, 20, 30));
  const Pixels given = PixelsOf(mine);
  button().SetOverBitmap(mine);
  EXPECT_TRUE(GetUpdateRect(button().Handle(), nullptr, FALSE)) << "no repaint asked for";
  EXPECT_NE(button().OverBitmap().Handle(), mine.Handle());

  Fill(mine, RGB(200, 0, 0));  // the caller's later change stays with the caller
  Enter(button());
  ExpectShows(button(), given);
  Leave(button());
  ExpectShows(button(), normal);
}

TEST_F(Rollover, ReadingOverBitmapGivesTheControlsOwnObject) {
  TBitmap& own = button().OverBitmap();
  EXPECT_EQ(&own, &button().OverBitmap());
  Fill(own, RGB(0, 90, 0));
  Enter(button());
  ExpectShows(button(), PixelsOf(own));
  EXPECT_EQ(PixelsOf(button().Picture()).at(0, 0), 0x005A00u);
  Leave(button());
  ExpectShows(button(), normal);
}

TEST_F(Rollover, EmptyOverBitmapShowsNoPictureWhileThePointerIsOver) {
  button().SetOverBitmap(TBitmap());
  Enter(button());
  EXPECT_TRUE(button().Picture().Empty());
  const Pixels painted = PaintedBy(button());
  for (std::uint32_t px : painted.rgb) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_EQ(px, (GetRValue(face) << 16u) | (GetGValue(face) << 8u) | GetBValue(face));
  }
  Leave(button());
  ExpectShows(button(), normal);
}

TEST_F(Rollover, AutoSizeTakesTheSizeOfThePictureShown) {
  // An over bitmap wider than the button: the button is as wide as it while lit.
  button().SetOverBitmap(Load("BAR_SUPPORTROLLOVER_OVER"));
  Enter(button());
  EXPECT_EQ(button().Width(), 54);
  Leave(button());
  EXPECT_EQ(button().Width(), 32);
  ExpectShows(button(), normal);
}

TEST_F(Rollover, InDesignModeThePointerChangesNothing) {
  button().DesignMode = true;
  Enter(button());
  ExpectShows(button(), normal);
  EXPECT_TRUE(button().SavedBitmap.Empty());
  Leave(button());
  ExpectShows(button(), normal);
}

// The system's own messages: the pointer moved onto the button and off it again, the leave
// reported by the mouse tracking that the button asked for.
TEST_F(Rollover, RealPointerLightsTheButtonUntilItLeaves) {
  ShowWindow();
  SetWindowPos(form().Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Pump();
  POINT on{button().Width() / 2, button().Height() / 2};
  ClientToScreen(button().Handle(), &on);
  POINT away{10, 10};
  ClientToScreen(form().Image1->Handle(), &away);
  SetCursorPos(away.x, away.y);
  Pump();
  ASSERT_EQ(WindowFromPoint(on), button().Handle());

  SetCursorPos(on.x, on.y);
  EXPECT_TRUE(PumpUntil([&] { return PixelsOf(button().Picture()) == over; }));
  SetCursorPos(away.x, away.y);
  EXPECT_TRUE(PumpUntil([&] { return PixelsOf(button().Picture()) == normal; }));
  ExpectShows(button(), normal);
}

}  // namespace
