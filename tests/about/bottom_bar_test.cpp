// Where the bottom bar's pictures and the About page's controls sit, how they look, and how
// they follow the window's size.
#include <windows.h>

#include <string>
#include <vector>

#include "Pixels.h"
#include "win32/MainWindowFixture.h"

using platform::akBottom;
using platform::akLeft;
using platform::akRight;
using platform::akTop;
using platform::TAlign;
using platform::TAnchors;
using platform::TControl;
using platform::TLabel;
using platform::TMemo;
using platform::TPanel;
using platform::TTabSheet;

namespace {

constexpr COLORREF kLinkColour = RGB(252, 83, 0);  // 21500

class BottomBar : public MainWindowFixture {
 protected:
  static RECT Bounds(const TControl& c) { return c.BoundsRect(); }

  // The cursor the control sets when the pointer is over it.
  static HCURSOR CursorOver(const TControl& c) {
    SetCursor(nullptr);
    SendMessageA(c.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(c.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  }

  static LOGFONTA FontOf(const TControl& c) {
    LOGFONTA lf{};
    auto font = reinterpret_cast<HFONT>(SendMessageA(c.Handle(), WM_GETFONT, 0, 0));
    GetObjectA(font, sizeof(lf), &lf);
    return lf;
  }

  // The text colour the label's parent gives it for painting.
  static COLORREF TextColourOf(const TControl& c) {
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageA(c.Parent()->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(c.Handle()));
    COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour;
  }

  // The size the caption takes in the control's font.
  static SIZE CaptionSize(const TControl& c) {
    HDC dc = GetDC(c.Handle());
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(c.Handle(), WM_GETFONT, 0, 0)));
    const std::string text = c.Caption();
    RECT r{};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(c.Handle(), dc);
    return {r.right, r.bottom};
  }
};

// The bar is as wide as the window's client area, 693 pixels at the design size; the frame
// that the system draws can leave a client area of another width, and the controls anchored
// to the right then keep their distance from the right edge.
TEST_F(BottomBar, SevenControlsAtTheirPlacesWithTheirCursors) {
  const TPanel& bar = *form().Panel1;
  EXPECT_EQ(bar.Parent(), &form());
  EXPECT_EQ(bar.Align, TAlign::Bottom);
  EXPECT_EQ(bar.Left(), 0);
  EXPECT_EQ(bar.Width(), form().ClientWidth());
  EXPECT_EQ(bar.Height(), 27);
  EXPECT_EQ(bar.Top(), form().ClientHeight() - 27);
  EXPECT_EQ(bar.Caption(), "");
  EXPECT_EQ(GetWindowLongA(bar.Handle(), GWL_STYLE) & WS_BORDER, 0);
  EXPECT_EQ(GetWindowLongA(bar.Handle(), GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0);

  const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  const int designWidth = 693;
  struct Case {
    TControl* control;
    int left, top, width, height;
    TAnchors anchors;
    bool hand;
  } cases[] = {
      {form().Image10, -9, 0, 702, 27, akLeft | akRight | akBottom, false},
      {form().helpRollover, 8, 0, 32, 27, akLeft | akBottom, true},
      {form().SupportRollover, 40, 0, 54, 27, akLeft | akBottom, true},
      {form().UpdateRollover, 96, 0, 49, 27, akLeft | akBottom, true},
      {form().aboutRollover, 146, 0, 42, 27, akLeft | akBottom, true},
      {form().websiteRollover, 509, 0, 165, 27, akRight | akBottom, true},
      {form().Image9, 675, 0, 18, 27, akRight, false},  // aligned to the right edge
  };
  // Each later control paints over the earlier ones: the last is the topmost window.
  HWND above = nullptr;
  for (const Case& c : cases) {
    const std::string name = c.control->Name;
    const RECT r = Bounds(*c.control);
    EXPECT_EQ(c.control->Parent(), form().Panel1) << name;
    if (c.anchors & akLeft) {
      EXPECT_EQ(r.left, c.left) << name;
    }
    if (c.anchors & akRight) {
      EXPECT_EQ(bar.Width() - r.right, designWidth - (c.left + c.width)) << name;
    }
    EXPECT_EQ(r.top, c.top) << name;
    EXPECT_EQ(r.bottom - r.top, c.height) << name;
    if (c.anchors != (akLeft | akRight | akBottom)) {
      EXPECT_EQ(r.right - r.left, c.width) << name;
    }
    if (c.control != form().Image9) {
      EXPECT_EQ(c.control->Anchors, c.anchors) << name;
    }
    EXPECT_EQ(CursorOver(*c.control) == hand, c.hand) << name;
    EXPECT_EQ(GetWindow(c.control->Handle(), GW_HWNDNEXT), above) << name;
    above = c.control->Handle();
  }
  EXPECT_EQ(GetWindow(form().Panel1->Handle(), GW_CHILD), form().Image9->Handle());
  EXPECT_EQ(form().Image9->Align, TAlign::Right);
  EXPECT_TRUE(form().Image10->Stretch());
  for (TRolloverImage* b : {form().helpRollover, form().SupportRollover, form().UpdateRollover,
                            form().aboutRollover, form().websiteRollover}) {
    EXPECT_TRUE(b->AutoSize()) << b->Name;
    // Normal and over bitmaps of the button's own size, so it keeps its size while lit.
    EXPECT_EQ(b->Picture().Width(), b->Width()) << b->Name;
    EXPECT_EQ(b->OverBitmap().Width(), b->Width()) << b->Name;
    EXPECT_EQ(b->OverBitmap().Height(), b->Height()) << b->Name;
    EXPECT_NE(PixelsOf(b->Picture()), PixelsOf(b->OverBitmap())) << b->Name;
  }
}

TEST_F(BottomBar, AboutPageLabelsAndLinks) {
  const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  struct Case {
    TLabel* label;
    int left, top;
    std::string caption;
    bool link;
  } cases[] = {
      {form().websiteLabel, 5, 7, "Main website:", false},
      {form().websiteValue, 90, 7, "http://www.ombrelis.com/", true},
      {form().emailLabel, 5, 42, "Support email:", false},
      {form().emailValue, 90, 42, "support@ombrelis.com", true},
  };
  for (const Case& c : cases) {
    const std::string name = c.label->Name;
    EXPECT_EQ(c.label->Parent(), form().about_TabSheet) << name;
    EXPECT_EQ(c.label->Left(), c.left) << name;
    EXPECT_EQ(c.label->Top(), c.top) << name;
    EXPECT_EQ(c.label->Caption(), c.caption) << name;
    const SIZE fit = CaptionSize(*c.label);
    EXPECT_EQ(c.label->Width(), fit.cx) << name;
    EXPECT_EQ(c.label->Height(), fit.cy) << name;
    const LOGFONTA lf = FontOf(*c.label);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif") << name;
    EXPECT_EQ(lf.lfHeight, -11) << name;
    EXPECT_EQ(lf.lfUnderline != 0, c.link) << name;
    EXPECT_EQ(TextColourOf(*c.label), c.link ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT)) << name;
    EXPECT_EQ(CursorOver(*c.label) == hand, c.link) << name;
  }
}

TEST_F(BottomBar, ReadMeMemoIsReadOnlyWrappedWithAVerticalScrollBar) {
  const TMemo& memo = *form().readmeMemo;
  EXPECT_EQ(memo.Parent(), form().about_TabSheet);
  // 653 x 259 on a page of 685 x 340 at the design size; anchored to all four sides.
  const RECT r = Bounds(memo);
  const TTabSheet& page = *form().about_TabSheet;
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 72);
  EXPECT_EQ(page.Width() - r.right, 685 - 5 - 653);
  EXPECT_EQ(page.Height() - r.bottom, 340 - 72 - 259);
  EXPECT_EQ(memo.Anchors, akLeft | akTop | akRight | akBottom);
  const LONG style = GetWindowLongA(memo.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_FALSE(style & WS_HSCROLL);
  EXPECT_FALSE(style & ES_AUTOHSCROLL) << "lines wrap at the memo's width";
  const LOGFONTA lf = FontOf(memo);
  EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(lf.lfUnderline, 0);
}

TEST_F(BottomBar, WideningKeepsTheLeftButtonsAndTheRightPiecesAndStretchesTheRest) {
  ShowWindow();
  std::vector<TControl*> bar = {form().Image10,        form().helpRollover,  form().SupportRollover,
                                form().UpdateRollover, form().aboutRollover, form().websiteRollover,
                                form().Image9,         form().readmeMemo};
  std::vector<RECT> before;
  for (TControl* c : bar) before.push_back(Bounds(*c));
  const int clientWidth = form().ClientWidth(), clientHeight = form().ClientHeight();

  const int wider = 200, taller = 100;
  RECT window{};
  GetWindowRect(form().Handle(), &window);
  SetWindowPos(form().Handle(), nullptr, 0, 0, window.right - window.left + wider,
               window.bottom - window.top + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  ASSERT_EQ(form().ClientWidth(), clientWidth + wider);
  ASSERT_EQ(form().ClientHeight(), clientHeight + taller);
  EXPECT_EQ(form().Panel1->Width(), clientWidth + wider);
  EXPECT_EQ(form().Panel1->Height(), 27);
  EXPECT_EQ(form().Panel1->Top(), clientHeight + taller - 27);

  // How far each edge moved: left, top, right, bottom.
  struct Move {
    int left, top, right, bottom;
  } moves[] = {
      {0, 0, wider, 0},       // Image10: the background widens
      {0, 0, 0, 0},           // helpRollover
      {0, 0, 0, 0},           // SupportRollover
      {0, 0, 0, 0},           // UpdateRollover
      {0, 0, 0, 0},           // aboutRollover
      {wider, 0, wider, 0},   // websiteRollover
      {wider, 0, wider, 0},   // Image9
      {0, 0, wider, taller},  // readmeMemo grows
  };
  for (size_t i = 0; i < bar.size(); ++i) {
    const RECT now = Bounds(*bar[i]);
    EXPECT_EQ(now.left - before[i].left, moves[i].left) << bar[i]->Name;
    EXPECT_EQ(now.top - before[i].top, moves[i].top) << bar[i]->Name;
    EXPECT_EQ(now.right - before[i].right, moves[i].right) << bar[i]->Name;
    EXPECT_EQ(now.bottom - before[i].bottom, moves[i].bottom) << bar[i]->Name;
  }

  // The background is its 5-pixel strip stretched: the first and last columns of the strip
  // at the two ends of the wider bar.
  const Pixels strip = PixelsOf(form().Image10->Picture());
  const Pixels painted = PaintedBy(*form().Image10);
  ASSERT_EQ(painted.width, before[0].right - before[0].left + wider);
  for (int y = 0; y < 27; ++y) {
    EXPECT_EQ(painted.at(0, y), strip.at(0, y)) << y;
    EXPECT_EQ(painted.at(painted.width - 1, y), strip.at(strip.width - 1, y)) << y;
  }
}

}  // namespace
