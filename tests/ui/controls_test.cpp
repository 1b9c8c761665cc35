// The component semantics the program relies on, each shown once through the real controls of
// the main window.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win32/ControlWindows.h"
#include "win32/MainWindowFixture.h"

using control_windows::selectItem;
using control_windows::tabCaptions;
using platform::Application;
using platform::clWindow;
using platform::clWindowText;
using platform::TBitmap;
using platform::TCanvas;
using platform::TCheckBox;
using platform::TControl;
using platform::TEdit;
using platform::TFont;
using platform::TImage;
using platform::TLabel;
using platform::TListView;
using platform::TMemo;
using platform::TObject;
using platform::TPageControl;
using platform::TTabSheet;
using platform::TTimer;

namespace {

class Controls : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ShowWindow();
  }
  void ShowPage(TTabSheet* page) {
    form().Main_PageControl->SetActivePage(page);
    Pump();
  }
};

// Each step acts on the box and says how many clicks it must raise and the state after it.
TEST_F(Controls, CheckBoxClickRunsWhenAndOnlyWhenItsStateChanges) {
  ShowPage(form().Preferences_TabSheet);
  TCheckBox& box = *form().LogEvents_CheckBox;
  std::vector<bool> clicks;  // the state the handler saw, one entry per run
  box.OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, &box);
    clicks.push_back(box.Checked());
  };
  auto userClick = [&] { SendMessageA(box.Handle(), BM_CLICK, 0, 0); };
  struct Step {
    const char* what;
    std::function<void()> act;
    size_t runs;
    bool checkedAfter;
  };
  const Step steps[] = {
      {"code sets the state it has", [&] { box.SetChecked(false); }, 0, false},
      {"code ticks", [&] { box.SetChecked(true); }, 1, true},
      {"code ticks again", [&] { box.SetChecked(true); }, 0, true},
      {"user clicks", userClick, 1, false},
      {"code unticks an unticked box", [&] { box.SetChecked(false); }, 0, false},
      {"user clicks", userClick, 1, true},
  };
  for (const Step& step : steps) {
    clicks.clear();
    step.act();
    EXPECT_EQ(clicks.size(), step.runs) << step.what;
    if (!clicks.empty()) {
      EXPECT_EQ(clicks.back(), step.checkedAfter) << step.what;
    }
    EXPECT_EQ(box.Checked(), step.checkedAfter) << step.what;
    EXPECT_EQ(SendMessageA(box.Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED, step.checkedAfter)
        << step.what;
  }
}

TEST_F(Controls, EditChangeRunsOnlyWhenTheTextChangesByteForByte) {
  ShowPage(form().Preferences_TabSheet);
  TEdit& edit = *form().CritTemp_Edit;
  std::vector<std::string> seen;
  edit.OnChange = [&](TObject*) { seen.push_back(edit.Text()); };
  int exits = 0;
  edit.OnExit = [&](TObject*) { ++exits; };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> changes;
  };
  const Step steps[] = {
      {"code sets the same text", [&] { edit.SetText("50"); }, {}},
      {"code sets another text", [&] { edit.SetText("60"); }, {"60"}},
      {"code adds a blank", [&] { edit.SetText("60 "); }, {"60 "}},
      {"code sets it again", [&] { edit.SetText("60 "); }, {}},
      {"the user types a character",
       [&] {
         SendMessageA(edit.Handle(), EM_SETSEL, 0, -1);
         SendMessageA(edit.Handle(), WM_CHAR, '7', 1);
       },
       {"7"}},
      {"the user replaces it by the same text",
       [&] {
         SendMessageA(edit.Handle(), EM_SETSEL, 0, -1);
         SendMessageA(edit.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("7"));
       },
       {}},
  };
  for (const Step& step : steps) {
    seen.clear();
    step.act();
    EXPECT_EQ(seen, step.changes) << step.what;
  }
  EXPECT_EQ(exits, 0);
}

TEST_F(Controls, EditExitRunsWhenTheFocusLeavesItForAnotherControl) {
  ShowPage(form().Preferences_TabSheet);
  std::vector<std::string> exits;
  for (TEdit* edit : {form().CritTemp_Edit, form().Email_Edit, form().SoundPath_Edit})
    edit->OnExit = [&exits, edit](TObject*) { exits.push_back(edit->Name); };

  form().CritTemp_Edit->SetFocus();
  ASSERT_TRUE(form().CritTemp_Edit->Focused());
  form().CritTemp_Edit->SetText("75");
  EXPECT_TRUE(exits.empty()) << "setting the text is no exit";
  form().Email_Edit->SetFocus();
  EXPECT_EQ(exits, std::vector<std::string>{"CritTemp_Edit"});
  form().SoundPath_Edit->SetFocus();
  EXPECT_EQ(exits, (std::vector<std::string>{"CritTemp_Edit", "Email_Edit"}));
  form().AutoRun_CheckBox->SetFocus();
  EXPECT_EQ(exits, (std::vector<std::string>{"CritTemp_Edit", "Email_Edit", "SoundPath_Edit"}));
}

// Starts the timer, optionally acts on it halfway through its period, and gives the time from
// the start to its first tick.
DWORD FirstTickAfter(TTimer& timer, const std::function<void()>& halfway) {
  DWORD tick = 0;
  DWORD start = GetTickCount();
  timer.OnTimer = [&](TObject*) {
    if (!tick) tick = GetTickCount();
  };
  timer.SetEnabled(true);
  MainWindowFixture::PumpFor(timer.Interval() / 2);
  halfway();
  EXPECT_TRUE(MainWindowFixture::PumpUntil([&] { return tick != 0; }, 3 * timer.Interval()));
  timer.SetEnabled(false);
  return tick - start;
}

// Each window keeps its own active control: going to another window and back is no exit, and
// the control that had the focus in a window is left when another control of that window
// takes it, whatever happened in between elsewhere.
TEST_F(Controls, EachWindowKeepsItsOwnActiveControl) {
  ShowPage(form().Preferences_TabSheet);
  platform::TForm other;
  other.CreateForm(200, 80);
  std::vector<TEdit*> edits;
  for (int i = 0; i < 2; ++i) {
    TEdit* edit = other.Add(std::make_unique<TEdit>());
    edit->Name = "Other" + std::to_string(i);
    edit->Create(&other, 8, 8 + 30 * i, 100, 21, "");
    edits.push_back(edit);
  }
  other.Show();
  Pump();
  std::vector<std::string> exits;
  for (TEdit* edit : {form().CritTemp_Edit, form().Email_Edit, edits[0], edits[1]})
    edit->OnExit = [&exits, edit](TObject*) { exits.push_back(edit->Name); };

  edits[0]->SetFocus();
  form().CritTemp_Edit->SetFocus();
  ASSERT_TRUE(form().CritTemp_Edit->Focused());
  EXPECT_TRUE(exits.empty()) << "another window's control is not left for this one";
  edits[1]->SetFocus();
  ASSERT_TRUE(edits[1]->Focused());
  EXPECT_EQ(exits, std::vector<std::string>{"Other0"});
  form().Email_Edit->SetFocus();
  ASSERT_TRUE(form().Email_Edit->Focused());
  EXPECT_EQ(exits, (std::vector<std::string>{"Other0", "CritTemp_Edit"}));
}

// A window reaches its control from the moment the control has it, whether the window is of
// one of our own classes (form, panel, page, picture) or of the system's (edit, list, button),
// and no longer once the window is gone.
TEST_F(Controls, EveryControlIsFoundFromItsWindow) {
  int own = 0, system = 0;
  for (const auto& component : form().Components()) {
    auto* control = dynamic_cast<TControl*>(component.get());
    if (!control) continue;
    EXPECT_EQ(TControl::FromHandle(control->Handle()), control) << control->Name;
    char name[64] = {};
    GetClassNameA(control->Handle(), name, sizeof(name));
    ++(std::string(name).rfind("Ombrelis", 0) == 0 ? own : system);
  }
  EXPECT_GT(own, 0);
  EXPECT_GT(system, 0);
  EXPECT_EQ(TControl::FromHandle(form().Handle()), &form());
  EXPECT_EQ(TControl::FromHandle(Application().Handle()), nullptr);
  EXPECT_EQ(TControl::FromHandle(GetDesktopWindow()), nullptr);

  // A window made again keeps its control; a window destroyed from outside lets go of it.
  TMemo& memo = *form().Log_Memo;
  memo.SetScrollBars(TMemo::ScrollBars::Vertical);
  EXPECT_EQ(TControl::FromHandle(memo.Handle()), &memo);
  platform::TPanel& panel = *form().Panel1;
  ASSERT_FALSE(panel.Controls().empty());
  DestroyWindow(panel.Handle());
  EXPECT_EQ(panel.Handle(), nullptr);
  for (TControl* child : panel.Controls()) EXPECT_EQ(child->Handle(), nullptr) << child->Name;
}

TEST_F(Controls, EnablingARunningTimerChangesNothingEnablingAStoppedOneStartsAFullPeriod) {
  TTimer timer;
  timer.SetEnabled(false);
  timer.SetInterval(1000);

  // Enabled again halfway: the first tick still comes one period after the start.
  DWORD untouched = FirstTickAfter(timer, [&] { timer.SetEnabled(true); });
  EXPECT_GE(untouched, 980u);
  EXPECT_LT(untouched, 1450u);

  // Stopped and started halfway: a full period from the new start.
  DWORD restarted = FirstTickAfter(timer, [&] {
    timer.SetEnabled(false);
    timer.SetEnabled(true);
  });
  EXPECT_GE(restarted, 1480u);

  // A stopped timer does not tick.
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(50);
  PumpFor(300);
  EXPECT_EQ(ticks, 0);
}

TEST_F(Controls, MemoAppendsLinesWithoutALimit) {
  TMemo& memo = *form().Log_Memo;
  memo.Append("first");
  memo.Append("second");
  EXPECT_EQ(memo.Text(), "first\r\nsecond\r\n");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"first", "second"}));
  // Beyond the edit control's default limit of about 30 000 characters.
  const std::string line(60, 'x');
  for (int i = 0; i < 600; ++i) memo.Append(line + std::to_string(i));
  std::vector<std::string> lines = memo.Lines();
  ASSERT_EQ(lines.size(), 602u);
  EXPECT_EQ(lines.back(), line + "599");
  EXPECT_GT(memo.Text().size(), 36000u);
  memo.Clear();
  EXPECT_EQ(memo.LineCount(), 0);
}

TEST_F(Controls, ListSelectItemRunsForEveryChangeGainedOrLost) {
  TListView& list = *form().HDDs_ListView;
  for (const char* caption : {"0", "1"}) {
    int row = list.AddItem(caption);
    list.SetItemChecked(row, true);
  }
  std::vector<std::pair<int, bool>> events;
  list.OnSelectItem = [&](TObject* sender, int item, bool selected) {
    EXPECT_EQ(sender, &list);
    events.emplace_back(item, selected);
  };
  list.SetItemChecked(0, false);
  EXPECT_TRUE(events.empty()) << "a tick is no selection";
  selectItem(list, 0, true);
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{0, true}}));
  events.clear();
  selectItem(list, 1, true);  // one row at a time: row 0 loses it
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(0, false)), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(1, true)), events.end());
  EXPECT_EQ(list.Selected(), 1);
  events.clear();
  selectItem(list, 1, false);
  EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{1, false}}));
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_FALSE(list.ItemChecked(0));
  EXPECT_TRUE(list.ItemChecked(1));
}

// Paints the list into a 32-bit memory bitmap and gives back the pixels.
std::vector<COLORREF> PaintList(TListView& list) {
  int w = list.ClientWidth(), h = list.ClientHeight();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  SendMessageA(list.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
               PRF_CLIENT | PRF_ERASEBKGND);
  GdiFlush();
  std::vector<COLORREF> pixels(static_cast<size_t>(w) * h);
  const auto* raw = static_cast<const DWORD*>(bits);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

int CountColour(const std::vector<COLORREF>& pixels, int width, RECT r, COLORREF colour) {
  int n = 0;
  for (int y = std::max<LONG>(r.top, 0); y < r.bottom; ++y)
    for (int x = std::max<LONG>(r.left, 0); x < r.right && x < width; ++x)
      if (static_cast<size_t>(y) * width + x < pixels.size() && pixels[y * width + x] == colour)
        ++n;
  return n;
}

TEST_F(Controls, CustomDrawRunsForEveryCellWithTheListsFontAndBrushGivenBack) {
  TListView& list = *form().HDDs_ListView;
  for (const char* caption : {"0", "1"}) {
    int row = list.AddItem(caption);
    list.AddSubItem(row, "MODEL");
    list.AddSubItem(row, "38");
    list.AddSubItem(row, "BAD");
  }
  struct Call {
    int item, subItem;
    COLORREF colour;
    bool bold;
    COLORREF brush;
  };
  std::vector<Call> calls;
  list.OnCustomDrawSubItem = [&](TObject* sender, int item, int subItem, UINT, bool& defaultDraw) {
    EXPECT_EQ(sender, &list);
    EXPECT_TRUE(defaultDraw);
    TCanvas& canvas = list.Canvas();
    calls.push_back({item, subItem, canvas.Font.Color, canvas.Font.Bold, canvas.Brush.Color});
    if (subItem == 3) {
      canvas.Font.Bold = true;
      canvas.Font.Color = RGB(255, 0, 0);
      canvas.Brush.Color = RGB(255, 255, 0);  // left changed: the next cell must not see it
    }
  };
  std::vector<COLORREF> pixels = PaintList(list);

  for (int item = 0; item < 2; ++item)
    for (int sub = 0; sub < 4; ++sub) {
      bool found = false;
      for (const Call& c : calls) found |= c.item == item && c.subItem == sub;
      EXPECT_TRUE(found) << "cell " << item << "," << sub;
    }
  for (const Call& c : calls) {
    EXPECT_EQ(c.colour, clWindowText) << c.item << "," << c.subItem;
    EXPECT_FALSE(c.bold) << c.item << "," << c.subItem;
    EXPECT_EQ(c.brush, clWindow) << c.item << "," << c.subItem;
  }
  // The status cell's text came out red; the model's did not.
  RECT status{}, model{};
  status.top = 3;
  status.left = LVIR_LABEL;
  SendMessageA(list.Handle(), LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&status));
  model.top = 1;
  model.left = LVIR_LABEL;
  SendMessageA(list.Handle(), LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&model));
  int width = list.ClientWidth();
  EXPECT_GT(CountColour(pixels, width, status, RGB(255, 0, 0)), 0);
  EXPECT_EQ(CountColour(pixels, width, model, RGB(255, 0, 0)), 0);
  EXPECT_GT(CountColour(pixels, width, model, GetSysColor(COLOR_WINDOWTEXT)), 0);
}

TEST_F(Controls, CustomDrawCanDrawAPictureAtTheRowPosition) {
  TListView& list = *form().SMARTInfo_ListView;
  int row = list.AddItem("C2");
  for (const char* text : {"Temperature", "0", "100", "100", "38", "OK"})
    list.AddSubItem(row, text);
  POINT at = list.ItemPosition(row);
  list.OnCustomDrawSubItem = [&](TObject*, int item, int subItem, UINT, bool&) {
    if (subItem != 6) return;
    POINT p = list.ItemPosition(item);
    list.Canvas().Draw(p.x + 20, p.y - 3, form().OK_Image->Picture());
  };
  std::vector<COLORREF> pixels = PaintList(list);
  // The picture's see-through parts show the list; its own pixels are drawn.
  TBitmap ok = form().OK_Image->Picture();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, ok.Handle());
  int drawn = 0, transparent = 0, width = list.ClientWidth();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int lx = at.x + 20 + x, ly = at.y - 3 + y;
      if (ly < 0 || lx < 0 || lx >= width) continue;
      COLORREF src = GetPixel(dc, x, y);
      COLORREF got = pixels[static_cast<size_t>(ly) * width + lx];
      if (src == TBitmap::TransparentColor()) {
        ++transparent;
        EXPECT_NE(got, src);
      } else if (got == src) {
        ++drawn;
      }
    }
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_GT(drawn, 20);
  EXPECT_GT(transparent, 0);
}

TEST_F(Controls, AutoSizeColumnsShareTheWidthTheOthersLeave) {
  TListView& strip = *form().HDDs_ListView;
  int share = (strip.ClientWidth() - 50 - 50) / 2;
  EXPECT_EQ(strip.ColumnWidth(1), share);
  EXPECT_EQ(strip.ColumnWidth(3), share);
  TListView& smart = *form().SMARTInfo_ListView;
  EXPECT_EQ(smart.ColumnWidth(1), smart.ClientWidth() - 4 * 50 - 60 - 50);
  // A width given from code holds until the list is resized.
  strip.SetColumnWidth(1, 200);
  EXPECT_EQ(strip.ColumnWidth(1), 200);
  form().SetSize(form().Width() + 40, form().Height());
  Pump();
  share = (strip.ClientWidth() - 50 - 50) / 2;
  EXPECT_EQ(strip.ColumnWidth(1), share);
  EXPECT_EQ(strip.ColumnWidth(3), share);
}

TEST_F(Controls, PagesShowByCodeAndByTheUsersTabClick) {
  TPageControl& pages = *form().Main_PageControl;
  std::vector<std::string> shown;
  for (int i = 0; i < pages.PageCount(); ++i) {
    TTabSheet* page = pages.Pages(i);
    page->OnShow = [&shown, page](TObject* sender) {
      EXPECT_EQ(sender, page);
      shown.push_back(page->Name);
    };
  }
  pages.SetActivePage(form().DiskInfo_TabSheet);
  pages.SetActivePage(form().DiskInfo_TabSheet);
  EXPECT_EQ(shown, std::vector<std::string>{"DiskInfo_TabSheet"});
  EXPECT_EQ(pages.TabIndex(), 0);
  EXPECT_TRUE(form().DiskInfo_TabSheet->Visible());
  EXPECT_FALSE(form().about_TabSheet->Visible());

  // The user clicks the "SMART Info" tab.
  RECT tab{};
  SendMessageA(pages.Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
  LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  SendMessageA(pages.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(pages.Handle(), WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(shown, (std::vector<std::string>{"DiskInfo_TabSheet", "SMARTInfo_TabSheet"}));
  EXPECT_EQ(pages.ActivePage(), form().SMARTInfo_TabSheet);
  EXPECT_TRUE(form().SMARTInfo_TabSheet->Visible());
  EXPECT_FALSE(form().DiskInfo_TabSheet->Visible());

  // The page without a tab: shown by code, no tab selected.
  pages.SetActivePage(form().about_TabSheet);
  EXPECT_EQ(shown.back(), "about_TabSheet");
  EXPECT_EQ(pages.TabIndex(), -1);
  EXPECT_EQ(SendMessageA(pages.Handle(), TCM_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(tabCaptions(pages).size(), 4u);
}

TEST_F(Controls, ButtonsLabelsAndPicturesRaiseTheirClicks) {
  ShowPage(form().Log_TabSheet);
  std::vector<std::string> clicks;
  auto record = [&clicks](TControl* c) {
    return [&clicks, c](TObject*) { clicks.push_back(c->Name); };
  };
  form().Save_Button->OnClick = record(form().Save_Button);
  form().Clear_Button->OnClick = record(form().Clear_Button);
  form().aboutRollover->OnClick = record(form().aboutRollover);
  form().websiteValue->OnClick = record(form().websiteValue);

  // "&Clear": Alt+C reaches the button through the window's keyboard handling.
  form().Log_Memo->SetFocus();
  MSG msg{form().Log_Memo->Handle(), WM_SYSCHAR, 'c', 0x20000000, 0, {}};
  Application().DispatchOne(msg);
  SendMessageA(form().Save_Button->Handle(), BM_CLICK, 0, 0);
  // A picture: pressed and released inside it.
  SendMessageA(form().aboutRollover->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(form().aboutRollover->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // Released outside it: no click.
  SendMessageA(form().aboutRollover->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(form().aboutRollover->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
  ShowPage(form().about_TabSheet);
  SendMessageA(form().websiteValue->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageA(form().websiteValue->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  Pump();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Clear_Button", "Save_Button", "aboutRollover",
                                              "websiteValue"}));
}

// A label takes the size of its caption in the font it shows: a new font sizes it again, as a
// new caption does.
TEST_F(Controls, LabelFitsItsCaptionAgainWhenItsFontChanges) {
  ShowPage(form().about_TabSheet);
  TLabel& link = *form().websiteValue;
  const TFont small = link.Font();
  const int width = link.Width(), height = link.Height();
  TFont large = small;
  large.Height = 2 * small.Height;
  link.SetFont(large);
  EXPECT_GT(link.Width(), width);
  EXPECT_GT(link.Height(), height);
  link.SetFont(small);
  EXPECT_EQ(link.Width(), width);
  EXPECT_EQ(link.Height(), height);
  link.SetCaption("www");
  EXPECT_LT(link.Width(), width);
}

// The buttons inside the "Logs Control" group sit on the group box, which must paint the
// button face behind them (the system's group box paints only its frame).
TEST_F(Controls, GroupBoxPaintsTheButtonFaceBehindItsControls) {
  ShowPage(form().Log_TabSheet);
  HWND group = form().Log_GroupBox->Handle();
  RECT r{};
  GetClientRect(group, &r);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_NE(SendMessageA(group, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
  EXPECT_EQ(GetPixel(dc, r.right / 2, r.bottom - 3), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(dc, r.right - 3, r.bottom / 2), GetSysColor(COLOR_BTNFACE));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace

// Keys reach the window as the message loop delivers them: a key-down message for the control
// that has the focus, with Shift and Ctrl held as the keyboard state says.
class Keyboard : public Controls {
 protected:
  void TearDown() override {
    Hold({});
    Controls::TearDown();
  }
  static void Hold(std::vector<int> keys) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) state[key] = 0;
    for (int key : keys) state[key] = 0x80;
    SetKeyboardState(state);
  }
  static void Press(int key, std::vector<int> held = {}) {
    Hold(std::move(held));
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    PostMessageA(focus, WM_KEYDOWN, key, 1);
    PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
    Pump();
    Hold({});
  }
  std::string FocusName() {
    for (HWND h = GetFocus(); h; h = GetParent(h))
      if (TControl* c = TControl::FromHandle(h)) return c->Name;
    return "(none)";
  }
};

TEST_F(Keyboard, TabAndShiftTabFollowTheLayoutsTabOrderOnEveryPage) {
  struct Case {
    TTabSheet* page;
    std::vector<std::string> order;  // from the page control round to it again
  };
  std::vector<std::string> preferences = {"Main_PageControl"};
  for (const char* name :
       {"AutoRun_CheckBox", "LogEvents_CheckBox", "SystemLogEvents_CheckBox", "DiskStatus_CheckBox",
        "Hibernate_CheckBox", "PopupNotify_CheckBox", "EmailNotify_CheckBox", "SndFile_CheckBox",
        "TempWarn_CheckBox", "CritTemp_Edit", "Email_Edit", "SoundPath_Edit", "MailTest_Button",
        "SndBrowse_Button"})
    preferences.push_back(name);
  preferences.push_back("HDDs_ListView");
  const Case cases[] = {
      {form().Log_TabSheet,
       {"Main_PageControl", "Log_Memo", "Save_Button", "Clear_Button", "HDDs_ListView"}},
      {form().DiskInfo_TabSheet, {"Main_PageControl", "DiskInfo_ListView", "HDDs_ListView"}},
      {form().SMARTInfo_TabSheet, {"Main_PageControl", "SMARTInfo_ListView", "HDDs_ListView"}},
      {form().about_TabSheet, {"Main_PageControl", "readmeMemo", "HDDs_ListView"}},
      {form().Preferences_TabSheet, preferences},
  };
  for (const Case& c : cases) {
    ShowPage(c.page);
    std::vector<std::string> order;
    for (TControl* stop : form().TabOrder()) order.push_back(stop->Name);
    EXPECT_EQ(order, c.order) << c.page->Name;

    form().Main_PageControl->SetFocus();
    std::vector<std::string> forward{FocusName()};
    for (size_t i = 0; i < c.order.size(); ++i) {
      Press(VK_TAB);
      forward.push_back(FocusName());
    }
    std::vector<std::string> expected = c.order;
    expected.push_back(c.order.front());  // round the end
    EXPECT_EQ(forward, expected) << c.page->Name;

    std::vector<std::string> backward{FocusName()};
    for (size_t i = 0; i < c.order.size(); ++i) {
      Press(VK_TAB, {VK_SHIFT});
      backward.push_back(FocusName());
    }
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(backward, expected) << c.page->Name;
    EXPECT_EQ(form().Main_PageControl->ActivePage(), c.page) << "Tab switched the page";
  }
}

// The layout's order is the tab order: on every page, Tab walks the stops that can take the
// focus in the order the layout made them (the window keeps its components in that order).
TEST_F(Keyboard, TabWalksTheStopsInTheOrderTheLayoutMadeThem) {
  for (TTabSheet* page :
       {form().DiskInfo_TabSheet, form().SMARTInfo_TabSheet, form().Preferences_TabSheet,
        form().Log_TabSheet, form().about_TabSheet}) {
    ShowPage(page);
    std::vector<std::string> made;
    TControl* first = nullptr;
    for (const auto& component : form().Components()) {
      auto* control = dynamic_cast<TControl*>(component.get());
      if (!control) continue;
      HWND h = control->Handle();
      if ((GetWindowLongA(h, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(h) && IsWindowEnabled(h)) {
        if (!first) first = control;
        made.push_back(control->Name);
      }
    }
    ASSERT_GE(made.size(), 3u) << page->Name;

    first->SetFocus();
    std::vector<std::string> walk{FocusName()};
    for (size_t i = 0; i < made.size(); ++i) {
      Press(VK_TAB);
      walk.push_back(FocusName());
    }
    std::vector<std::string> expected = made;
    expected.push_back(made.front());  // round the end
    EXPECT_EQ(walk, expected) << page->Name;
  }
}

// With the focus on a control that is no stop itself, Tab goes on from the stop that holds it.
TEST_F(Keyboard, TabFromAControlThatIsNoStopGoesOnFromTheStopHoldingIt) {
  ShowPage(form().Log_TabSheet);
  for (TControl* holder : std::vector<TControl*>{form().Log_TabSheet, form().Log_GroupBox}) {
    holder->SetFocus();
    ASSERT_EQ(FocusName(), holder->Name);
    Press(VK_TAB);
    EXPECT_EQ(FocusName(), "Log_Memo") << "from " << holder->Name;
  }
}

TEST_F(Keyboard, CtrlTabAndTheArrowKeysSwitchThePages) {
  TPageControl& pages = *form().Main_PageControl;
  ShowPage(form().DiskInfo_TabSheet);
  std::vector<std::string> shown;
  for (int i = 0; i < pages.PageCount(); ++i) {
    TTabSheet* page = pages.Pages(i);
    page->OnShow = [&shown, page](TObject*) { shown.push_back(page->Name); };
  }
  pages.SetFocus();
  struct Step {
    const char* what;
    int key;
    std::vector<int> held;
    const char* page;
  };
  const Step steps[] = {
      {"Ctrl+Tab", VK_TAB, {VK_CONTROL}, "SMARTInfo_TabSheet"},
      {"Ctrl+Tab", VK_TAB, {VK_CONTROL}, "Preferences_TabSheet"},
      {"Ctrl+Tab", VK_TAB, {VK_CONTROL}, "Log_TabSheet"},
      {"Ctrl+Tab round the end (the About page has no tab)",
       VK_TAB,
       {VK_CONTROL},
       "DiskInfo_TabSheet"},
      {"Ctrl+Shift+Tab round the start", VK_TAB, {VK_CONTROL, VK_SHIFT}, "Log_TabSheet"},
      {"left arrow", VK_LEFT, {}, "Preferences_TabSheet"},
      {"right arrow", VK_RIGHT, {}, "Log_TabSheet"},
  };
  for (const Step& step : steps) {
    shown.clear();
    Press(step.key, step.held);
    EXPECT_EQ(pages.ActivePage()->Name, step.page) << step.what;
    EXPECT_EQ(shown, std::vector<std::string>{step.page}) << step.what;
    EXPECT_TRUE(pages.ActivePage()->Visible()) << step.what;
    EXPECT_EQ(FocusName(), "Main_PageControl") << step.what;
  }

  // From a control on a page: the next page shows and the page control takes the focus, since
  // the control that had it is hidden with its page.
  form().Log_Memo->SetFocus();
  Press(VK_TAB, {VK_CONTROL});
  EXPECT_EQ(pages.ActivePage(), form().DiskInfo_TabSheet);
  EXPECT_EQ(FocusName(), "Main_PageControl");
  // Outside the page control Ctrl+Tab changes nothing.
  form().HDDs_ListView->SetFocus();
  Press(VK_TAB, {VK_CONTROL});
  EXPECT_EQ(pages.ActivePage(), form().DiskInfo_TabSheet);
  EXPECT_EQ(FocusName(), "HDDs_ListView");
}

// Settings that code may change after the window is made take effect at once.
TEST_F(Controls, TabAndListSettingsTakeEffectWhenSetFromCode) {
  TPageControl& pages = *form().Main_PageControl;
  TTabSheet& about = *form().about_TabSheet;
  about.SetTabVisible(true);
  EXPECT_EQ(tabCaptions(pages),
            (std::vector<std::string>{"Disk Info", "SMART Info", "Preferences", "Log", "About"}));
  about.SetImageIndex(1);
  TCITEMA item{};
  item.mask = TCIF_IMAGE;
  SendMessageA(pages.Handle(), TCM_GETITEMA, 4, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.iImage, 1);
  about.SetTabVisible(false);
  EXPECT_EQ(tabCaptions(pages).size(), 4u);
  EXPECT_FALSE(about.TabVisible());

  TListView& list = *form().DiskInfo_ListView;
  auto extended = [&list] {
    return static_cast<DWORD>(SendMessageA(list.Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  };
  EXPECT_FALSE(extended() & LVS_EX_CHECKBOXES);
  list.SetCheckboxes(true);
  list.SetFlatScrollBars(true);
  EXPECT_TRUE(extended() & LVS_EX_CHECKBOXES);
  EXPECT_TRUE(extended() & LVS_EX_FLATSB);
  EXPECT_TRUE(extended() & LVS_EX_GRIDLINES);
  list.SetCheckboxes(false);
  EXPECT_FALSE(extended() & LVS_EX_CHECKBOXES);
  EXPECT_TRUE(list.FlatScrollBars());

  TMemo& memo = *form().Log_Memo;
  memo.Append("kept");
  EXPECT_FALSE(GetWindowLongA(memo.Handle(), GWL_STYLE) & WS_VSCROLL);
  memo.SetScrollBars(TMemo::ScrollBars::Vertical);
  EXPECT_TRUE(GetWindowLongA(memo.Handle(), GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(memo.Text(), "kept\r\n");
}

// A picture's or a label's size setting set from code fits the control at once.
TEST_F(Controls, SizeSettingsTakeEffectWhenSetFromCode) {
  ShowPage(form().about_TabSheet);
  TImage& banner = *form().Image3;  // sized to its picture by the layout
  const int width = banner.Width(), height = banner.Height();
  banner.SetAutoSize(false);
  banner.SetSize(width / 2, height / 2);
  EXPECT_EQ(banner.Width(), width / 2);
  banner.SetAutoSize(true);
  EXPECT_EQ(banner.Width(), width);
  EXPECT_EQ(banner.Height(), height);

  TLabel& link = *form().websiteValue;
  const int labelWidth = link.Width();
  link.SetAutoSize(false);
  link.SetSize(labelWidth * 2, link.Height());
  link.SetCaption("www");
  EXPECT_EQ(link.Width(), labelWidth * 2);
  link.SetAutoSize(true);
  EXPECT_LT(link.Width(), labelWidth);
}
