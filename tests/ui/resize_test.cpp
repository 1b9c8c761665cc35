// Widening the window: the regions widen with it, the auto-size columns take the added width,
// and the right-anchored controls keep their distance from the right edge.
#include "win32/ControlWindows.h"
#include "win32/MainWindowFixture.h"

using control_windows::scrollPosition;
using platform::TControl;
using platform::TListView;

namespace {

// Adds nothing to MainWindowFixture; these tests use its ShowWindow, form and Pump as they stand.
class Widening : public MainWindowFixture {};

// The parent's client width minus the control's right edge, so the result is negative when the
// control reaches past that edge, as Image2 does by 8 pixels.
int RightGap(TControl& c) {
  return c.Parent()->ClientWidth() - c.BoundsRect().right;
}

TEST_F(Widening, AutoSizeColumnsTakeTheAddedWidthAndAnchoredControlsKeepTheirDistance) {
  ShowWindow();
  TOmbrelis_Form& f = form();
  // A column is expected to end at before + 100 * share, so share counts 100-pixel halves of the
  // 200 added pixels: share 2 takes all 200, and share 0 keeps its width.
  struct Column {
    TListView* list;
    int index;
    int share;  // of the added width
    int before = 0;
  };
  // In each list the shares add up to 2 (HDDs 1+1+0, DiskInfo 1+1, SMARTInfo 2+0), so every list
  // hands the whole 200 pixels to its auto-size columns and none to the rest.
  Column columns[] = {{f.HDDs_ListView, 1, 1},      {f.HDDs_ListView, 3, 1},
                      {f.DiskInfo_ListView, 0, 1},  {f.DiskInfo_ListView, 1, 1},
                      {f.SMARTInfo_ListView, 1, 2}, {f.SMARTInfo_ListView, 0, 0},
                      {f.HDDs_ListView, 2, 0}};
  // Widths, gaps and lefts are all read before SetSize, because every check afterwards compares
  // against them.
  for (Column& c : columns) c.before = c.list->ColumnWidth(c.index);
  TControl* anchoredRight[] = {f.Image2, f.websiteRollover, f.Image9};
  int gaps[3];
  for (int i = 0; i < 3; ++i) gaps[i] = RightGap(*anchoredRight[i]);
  TControl* fixedLeft[] = {f.helpRollover, f.SupportRollover, f.UpdateRollover, f.aboutRollover,
                           f.Image3};
  int lefts[5];
  for (int i = 0; i < 5; ++i) lefts[i] = fixedLeft[i]->Left();
  TControl* widening[] = {f.Image1,  f.HDDs_ListView, f.Main_PageControl, f.Panel1,
                          f.Image10, f.readmeMemo,    f.Log_Memo};
  int widths[7];
  for (int i = 0; i < 7; ++i) widths[i] = widening[i]->Width();
  int clientBefore = f.ClientWidth();

  // Pump lets the resize messages run, so the layout has settled before anything is read back.
  f.SetSize(f.Width() + 200, f.Height());
  Pump();
  // A fatal check: every expectation below assumes the client area grew by exactly 200, not just
  // the outer frame.
  ASSERT_EQ(f.ClientWidth(), clientBefore + 200);

  for (const Column& c : columns)
    EXPECT_EQ(c.list->ColumnWidth(c.index), c.before + 100 * c.share)
        << c.list->Name << " column " << c.index;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(RightGap(*anchoredRight[i]), gaps[i]) << anchoredRight[i]->Name;
  // The gap is also pinned to its absolute value, not only kept equal to what it was before.
  EXPECT_EQ(RightGap(*f.Image2), -8);  // it reaches 8 pixels past the edge, as in the design
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fixedLeft[i]->Left(), lefts[i]) << fixedLeft[i]->Name;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(widening[i]->Width(), widths[i] + 200) << widening[i]->Name;
  // Both tab sheets sit in the same page control, so their widths must match after the resize.
  EXPECT_EQ(f.Preferences_TabSheet->Width(), f.about_TabSheet->Width());
}

TEST_F(Widening, TallerWindowGrowsThePagesAndKeepsTheBarAtTheBottom) {
  ShowWindow();
  TOmbrelis_Form& f = form();
  int pages = f.Main_PageControl->Height(), memo = f.readmeMemo->Height();
  int strip = f.HDDs_ListView->Height();
  f.SetSize(f.Width(), f.Height() + 100);
  Pump();
  EXPECT_EQ(f.Main_PageControl->Height(), pages + 100);
  EXPECT_EQ(f.readmeMemo->Height(), memo + 100);
  // The drive strip keeps its height; the whole 100 pixels go to the pages and the memo.
  EXPECT_EQ(f.HDDs_ListView->Height(), strip);
  EXPECT_EQ(f.Panel1->BoundsRect().bottom, f.ClientHeight());
  EXPECT_EQ(f.Log_GroupBox->BoundsRect().bottom, f.Log_TabSheet->ClientHeight());
}

}  // namespace

namespace {

class Narrowing : public MainWindowFixture {};

// Counts a bar as shown only when GetScrollInfo succeeds, the range is not empty and the page is
// no larger than the range's maximum, e.g. a maximum of 394 with a page of 300 counts, and a page
// of 395 does not.
bool HasScrollBar(HWND hwnd, int bar) {
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  return GetScrollInfo(hwnd, bar, &si) && si.nMax > 0 && static_cast<int>(si.nPage) <= si.nMax;
}

TEST_F(Narrowing, ScrollBarShowsWhenAControlReachesBeyondTheClientArea) {
  ShowWindow();
  TOmbrelis_Form& f = form();
  EXPECT_FALSE(HasScrollBar(f.Handle(), SB_HORZ));
  // The banner's left piece, 395 pixels wide, keeps its distance to the left edge.
  f.SetSize(300, f.Height());
  Pump();
  // Fatal, because the scrolling checks below need the client area to be narrower than the
  // 395-pixel piece.
  ASSERT_LT(f.ClientWidth(), 395);
  EXPECT_TRUE(HasScrollBar(f.Handle(), SB_HORZ));
  SendMessageA(f.Handle(), WM_HSCROLL, SB_BOTTOM, 0);
  Pump();
  // Scrolled fully right, Image3's right edge meets the client edge, so the position is 395 minus
  // the client width, e.g. 111 for a client width of 284.
  EXPECT_EQ(f.Image3->BoundsRect().right, f.ClientWidth());
  EXPECT_EQ(scrollPosition(f).x, 395 - f.ClientWidth());
  SendMessageA(f.Handle(), WM_HSCROLL, SB_TOP, 0);
  Pump();
  EXPECT_EQ(f.Image3->Left(), 0);
  // At 709 wide the content fits again, so the bar goes and the position returns to 0.
  f.SetSize(709, f.Height());
  Pump();
  EXPECT_FALSE(HasScrollBar(f.Handle(), SB_HORZ));
  EXPECT_EQ(scrollPosition(f).x, 0);
}

// The regions stacked from the top (banner 55, drive strip 58) and the bottom bar (27) need
// 140 pixels of height; the pages take what is left.
TEST_F(Narrowing, VerticalScrollBarShowsWhenTheWindowIsLowerThanItsRegions) {
  ShowWindow();
  TOmbrelis_Form& f = form();
  // Non-client height, so frame + 100 leaves a client area of about 100 pixels, under the 140 the
  // regions need.
  const int frame = f.Height() - f.ClientHeight();
  f.SetSize(f.Width(), frame + 100);
  Pump();
  ASSERT_LT(f.ClientHeight(), 140);
  EXPECT_TRUE(HasScrollBar(f.Handle(), SB_VERT));
  EXPECT_FALSE(HasScrollBar(f.Handle(), SB_HORZ));
  SendMessageA(f.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  Pump();
  // E.g. a client height of 100 scrolls by 140 - 100 = 40.
  EXPECT_EQ(scrollPosition(f).y, 140 - f.ClientHeight());
  EXPECT_EQ(f.Panel1->BoundsRect().bottom, f.ClientHeight());
  // The drive strip sits directly above the bottom bar when the view is scrolled to the bottom.
  EXPECT_EQ(f.HDDs_ListView->BoundsRect().bottom, f.Panel1->Top());
  SendMessageA(f.Handle(), WM_VSCROLL, SB_TOP, 0);
  Pump();
  EXPECT_EQ(f.Image1->Top(), 0);
  // 55 is the banner's height, so the strip starts right below it.
  EXPECT_EQ(f.HDDs_ListView->Top(), 55);

  // Narrower as well: both scroll bars.
  f.SetSize(300, frame + 100);
  Pump();
  EXPECT_TRUE(HasScrollBar(f.Handle(), SB_VERT));
  EXPECT_TRUE(HasScrollBar(f.Handle(), SB_HORZ));

  f.SetSize(709, 545);
  Pump();
  EXPECT_FALSE(HasScrollBar(f.Handle(), SB_VERT));
  EXPECT_FALSE(HasScrollBar(f.Handle(), SB_HORZ));
  EXPECT_EQ(scrollPosition(f).y, 0);
  EXPECT_EQ(f.Panel1->BoundsRect().bottom, f.ClientHeight());
}

}  // namespace
