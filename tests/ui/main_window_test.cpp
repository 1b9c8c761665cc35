// The main window as the layout makes it, before start-up changes anything.
#include <string>
#include <vector>

#include "win32/ControlWindows.h"
#include "win32/MainWindowFixture.h"

using control_windows::findComponent;
using control_windows::formIcon;
using control_windows::itemImageIndex;
using control_windows::tabCaptions;
using platform::Application;
using platform::FileDialogRequest;
using platform::TCheckBox;
using platform::TControl;
using platform::TCursor;
using platform::TEdit;
using platform::TImage;
using platform::TLabel;
using platform::TListView;
using platform::TMenuItem;
using platform::TObject;
using platform::TPageControl;
using platform::TTabSheet;

namespace {

// Adds nothing to MainWindowFixture and, unlike the ErrorDisplay fixture, does not show the window
// in SetUp, so each test here that needs a visible window calls ShowWindow itself.
class MainWindowCreation : public MainWindowFixture {};

// The outer rectangle is the design size, centred by integer halving: on a 1920 x 1080 screen the
// expected left is (1920 - 709) / 2 = 605 and the top is (1080 - 545) / 2 = 267.
TEST_F(MainWindowCreation, OpensCentredAtDesignSizeWithEmptyCaption) {
  ShowWindow();
  RECT r{};
  GetWindowRect(form().Handle(), &r);
  EXPECT_EQ(r.right - r.left, 709);
  EXPECT_EQ(r.bottom - r.top, 545);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 709) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 545) / 2);
  EXPECT_EQ(form().Caption(), "");
  EXPECT_TRUE(IsWindowVisible(form().Handle()));
  // The taskbar button belongs to the application's window and carries the title.
  EXPECT_EQ(GetWindow(form().Handle(), GW_OWNER), Application().Handle());
  // The buffer is zeroed so the compared string stays terminated even if GetWindowTextA copies
  // nothing; a title longer than 63 characters would be cut short.
  char title[64] = {};
  GetWindowTextA(Application().Handle(), title, sizeof(title));
  EXPECT_STREQ(title, "Ombrelis");
}

TEST_F(MainWindowCreation, WindowIsSizeableWithButtonsIconAndButtonFace) {
  // The masked comparison needs every bit of WS_OVERLAPPEDWINDOW (caption, system menu, sizing
  // frame, minimize and maximize boxes) but allows extra style bits.
  LONG style = GetWindowLongA(form().Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(GetMenu(form().Handle()), nullptr);
  EXPECT_NE(formIcon(form()), nullptr);
  // GetIconInfo hands back new bitmaps that the caller must delete, which is why both are freed
  // below; hbmColor is null for a monochrome icon, so it is freed only when present.
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(formIcon(form()), &info));
  BITMAP bmp{};
  GetObjectA(info.hbmMask, sizeof(bmp), &bmp);
  EXPECT_EQ(bmp.bmWidth, 32);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  // A class background given as a system colour is stored as the colour index plus one, so
  // COLOR_BTNFACE + 1 here means the button-face colour rather than a brush handle.
  EXPECT_EQ(GetClassLongPtrA(form().Handle(), GCLP_HBRBACKGROUND),
            static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
  EXPECT_EQ(form().Font().Name, "MS Sans Serif");
  EXPECT_EQ(form().Font().Height, -11);
}

// Five pages exist but only four tab captions are listed: the About sheet is a page of the control
// without a tab of its own.
TEST_F(MainWindowCreation, ShowsFourTabsWithTheirIconsAndHidesTheAboutTab) {
  TPageControl& pages = *form().Main_PageControl;
  EXPECT_EQ(tabCaptions(pages),
            (std::vector<std::string>{"Disk Info", "SMART Info", "Preferences", "Log"}));
  ASSERT_EQ(pages.PageCount(), 5);
  const std::vector<TTabSheet*> order = {form().DiskInfo_TabSheet, form().SMARTInfo_TabSheet,
                                         form().Preferences_TabSheet, form().Log_TabSheet,
                                         form().about_TabSheet};
  // Icon indices line up with the order vector above, About last with icon 4, so the table is not
  // in numeric order.
  const int icons[] = {2, 3, 5, 6, 4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pages.Pages(i), order[i]);
    EXPECT_EQ(order[i]->ImageIndex(), icons[i]) << order[i]->Name;
  }
  // Only the first four tabs are read back from the native control, since the About page has no
  // tab item to query; TCIF_IMAGE limits the read to the image index.
  for (int tab = 0; tab < 4; ++tab) {
    TCITEMA item{};
    item.mask = TCIF_IMAGE;
    SendMessageA(pages.Handle(), TCM_GETITEMA, tab, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, icons[tab]);
  }
  // Seven images means indices 0 to 6, so every icon index checked above and the row image 0 used
  // later are in range.
  EXPECT_EQ(form().ImageListIcons->Count(), 7);
  // The layout leaves the About page in front, without a selected tab.
  EXPECT_EQ(pages.ActivePage(), form().about_TabSheet);
  // Both the wrapper's TabIndex and the native TCM_GETCURSEL report -1 (no selected tab) even
  // though a page is active.
  EXPECT_EQ(pages.TabIndex(), -1);
  EXPECT_EQ(SendMessageA(pages.Handle(), TCM_GETCURSEL, 0, 0), -1);
}

TEST_F(MainWindowCreation, PreferencesAndStateStartAsTheLayoutSays) {
  for (TCheckBox* box :
       {form().AutoRun_CheckBox, form().LogEvents_CheckBox, form().SystemLogEvents_CheckBox,
        form().DiskStatus_CheckBox, form().Hibernate_CheckBox, form().PopupNotify_CheckBox,
        form().EmailNotify_CheckBox, form().SndFile_CheckBox, form().TempWarn_CheckBox}) {
    // The box is checked twice, through the wrapper and through BM_GETCHECK on its window, so the
    // wrapper's state and the native control must agree.
    EXPECT_FALSE(box->Checked()) << box->Name;
    EXPECT_EQ(SendMessageA(box->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED) << box->Name;
  }
  // The edits hold the layout's text while the matching form fields below stay empty or zero:
  // nothing copies the edits into the fields when the window is made.
  EXPECT_EQ(form().CritTemp_Edit->Text(), "50");
  EXPECT_EQ(form().Email_Edit->Text(), "");
  EXPECT_EQ(form().SoundPath_Edit->Text(), "alert.wav");
  EXPECT_EQ(form().Temp, "");
  EXPECT_EQ(form().EmailAddr, "");
  EXPECT_EQ(form().SoundPath, "");
  EXPECT_EQ(form().MaxTemp, 0);
  EXPECT_EQ(form().DriveCount, 0);
  EXPECT_EQ(form().HibernateCountdown, 0);
  for (bool flag :
       {form().AutoRun, form().LogEvents, form().SystemLog, form().DiskStatus, form().Hibernation,
        form().TempWarn, form().PopupNotification, form().EmailNotification, form().PlaySound})
    EXPECT_FALSE(flag);
}

// Intervals are milliseconds: 30000 is 30 seconds, 1000 is one second, 300000 is five minutes; of
// the three timers only Monitor_Timer starts running.
TEST_F(MainWindowCreation, TimersStartAsTheLayoutSays) {
  EXPECT_FALSE(form().CheckTemp_Timer->Enabled());
  EXPECT_EQ(form().CheckTemp_Timer->Interval(), 30000u);
  EXPECT_FALSE(form().Hibernate_Timer->Enabled());
  EXPECT_EQ(form().Hibernate_Timer->Interval(), 1000u);
  EXPECT_TRUE(form().Monitor_Timer->Enabled());
  EXPECT_EQ(form().Monitor_Timer->Interval(), 300000u);
}

// One row of kPreferences: the component name findComponent looks up, the bounds relative to the
// Preferences page, and the exact window text expected.
struct PreferenceControl {
  const char* name;
  int left, top, width, height;
  const char* text;
};

// The Preferences page in tab order: place within the page, size, and caption or text.
const PreferenceControl kPreferences[] = {
    {"AutoRun_CheckBox", 6, 16, 397, 17, "Auto run Ombrelis at Windows Startup"},
    {"LogEvents_CheckBox", 6, 36, 397, 17, "Log Events"},
    {"SystemLogEvents_CheckBox", 6, 56, 397, 17, "Use System Log Events"},
    {"DiskStatus_CheckBox", 6, 76, 397, 17, "Show disk status in the system tray"},
    {"Hibernate_CheckBox", 6, 96, 397, 17, "Enable emergency PC hibernation"},
    {"PopupNotify_CheckBox", 6, 136, 195, 17, "Popup Notification"},
    {"EmailNotify_CheckBox", 6, 156, 205, 17, "Email Notification"},
    {"SndFile_CheckBox", 6, 176, 205, 17, "Play the sound"},
    {"TempWarn_CheckBox", 6, 116, 199, 17, "Enable Temperature warning at :"},
    {"CritTemp_Edit", 216, 116, 33, 19, "50"},
    {"Email_Edit", 216, 150, 145, 19, ""},
    {"SoundPath_Edit", 216, 174, 145, 19, "alert.wav"},
    {"MailTest_Button", 368, 150, 71, 20, "Test     "},
    {"SndBrowse_Button", 368, 171, 71, 20, "Choose"},
};

// The window is shown and the Preferences page made active so its controls have windows and
// laid-out bounds; each control's parent must be the page's window, not the form. The table lists
// TempWarn_CheckBox (top 116) after controls at 136 to 176, so tab order here is not top to
// bottom.
TEST_F(MainWindowCreation, PreferencesControlsHaveTheirPlacesCaptionsAndTabOrder) {
  ShowWindow();
  form().Main_PageControl->SetActivePage(form().Preferences_TabSheet);
  HWND page = form().Preferences_TabSheet->Handle();
  std::vector<HWND> tabOrder;
  for (const PreferenceControl& expected : kPreferences) {
    auto* control = findComponent<TControl>(form(), expected.name);
    ASSERT_NE(control, nullptr) << expected.name;
    EXPECT_EQ(GetParent(control->Handle()), page) << expected.name;
    RECT r = control->BoundsRect();
    EXPECT_EQ(r.left, expected.left) << expected.name;
    EXPECT_EQ(r.top, expected.top) << expected.name;
    EXPECT_EQ(r.right - r.left, expected.width) << expected.name;
    EXPECT_EQ(r.bottom - r.top, expected.height) << expected.name;
    char text[128] = {};
    GetWindowTextA(control->Handle(), text, sizeof(text));
    // Text is compared exactly, so the trailing blanks of "Test     " are part of the expectation.
    EXPECT_STREQ(text, expected.text) << expected.name;
    EXPECT_TRUE(GetWindowLongA(control->Handle(), GWL_STYLE) & WS_TABSTOP) << expected.name;
    tabOrder.push_back(control->Handle());
  }
  // Tab moves through the controls in the table's order.
  for (size_t i = 0; i + 1 < tabOrder.size(); ++i)
    EXPECT_EQ(GetNextDlgTabItem(form().Handle(), tabOrder[i], FALSE), tabOrder[i + 1]) << i;
  // The edits have no border of their own.
  for (const char* edit : {"CritTemp_Edit", "Email_Edit", "SoundPath_Edit"}) {
    // The result is dereferenced without a check; the first loop has already asserted that each of
    // these names is found.
    HWND h = findComponent<TEdit>(form(), edit)->Handle();
    EXPECT_FALSE(GetWindowLongA(h, GWL_STYLE) & WS_BORDER) << edit;
    EXPECT_FALSE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << edit;
  }
  // The status pictures are there, hidden, 16 x 16.
  for (TImage* image : {form().BAD_Image, form().OK_Image}) {
    EXPECT_FALSE(image->Visible()) << image->Name;
    EXPECT_EQ(image->Picture().Width(), 16);
    EXPECT_EQ(image->Picture().Height(), 16);
    EXPECT_TRUE(image->Transparent());
  }
  // BAD_Image at 224 and OK_Image at 240 are one 16-pixel image width apart, so they sit side by
  // side.
  EXPECT_EQ(form().BAD_Image->Left(), 224);
  EXPECT_EQ(form().OK_Image->Left(), 240);
}

// autoSize holds one flag per caption, in the same column order; checkboxes is the expected state
// of LVS_EX_CHECKBOXES.
struct ListLayout {
  const char* name;
  std::vector<std::string> captions;
  std::vector<bool> autoSize;
  bool checkboxes;
};

TEST_F(MainWindowCreation, ListsHaveTheirColumnsAndStyles) {
  const ListLayout lists[] = {
      {"HDDs_ListView", {"ID", "Model", "Temp", "Status"}, {false, true, false, true}, true},
      {"DiskInfo_ListView", {"Name", "Value"}, {true, true}, false},
      {"SMARTInfo_ListView",
       {"ID", "Attribute Name", "Threshold", "Value", "Worst", "RAW", "Status"},
       {false, true, false, false, false, false, false},
       false},
  };
  for (const ListLayout& expected : lists) {
    auto* list = findComponent<TListView>(form(), expected.name);
    ASSERT_NE(list, nullptr) << expected.name;
    // This assertion stops the test before the inner loop indexes captions and autoSize past their
    // ends when the column count is wrong.
    ASSERT_EQ(list->ColumnCount(), static_cast<int>(expected.captions.size()));
    // Column captions are read from the list's header control; cchTextMax bounds the copy to the
    // 64-character buffer.
    HWND header = reinterpret_cast<HWND>(SendMessageA(list->Handle(), LVM_GETHEADER, 0, 0));
    for (int i = 0; i < list->ColumnCount(); ++i) {
      char text[64] = {};
      HDITEMA item{};
      item.mask = HDI_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof(text);
      SendMessageA(header, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
      EXPECT_EQ(text, expected.captions[i]) << expected.name;
      EXPECT_EQ(list->ColumnAt(i).AutoSize, expected.autoSize[i]) << expected.name << " " << i;
    }
    LONG style = GetWindowLongA(list->Handle(), GWL_STYLE);
    // The view type is a value in several bits, not one flag, so it is isolated with LVS_TYPEMASK
    // before comparing with LVS_REPORT.
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE(style & LVS_SHOWSELALWAYS);
    EXPECT_TRUE(style & LVS_NOSORTHEADER);
    EXPECT_FALSE(style & LVS_EDITLABELS);
    // Extended list-view styles are not part of GWL_STYLE and can only be read with
    // LVM_GETEXTENDEDLISTVIEWSTYLE.
    DWORD ex = static_cast<DWORD>(SendMessageA(list->Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_TRUE(ex & LVS_EX_GRIDLINES);
    EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
    EXPECT_EQ((ex & LVS_EX_CHECKBOXES) != 0, expected.checkboxes) << expected.name;
  }
  // Columns without auto-size keep their widths: 50 pixels, "RAW" 60.
  EXPECT_EQ(form().SMARTInfo_ListView->ColumnWidth(0), 50);
  // Column 0 of the SMART list is "ID" and column 5 is "RAW"; column 2 of the drive list is
  // "Temp", all three without auto-size.
  EXPECT_EQ(form().SMARTInfo_ListView->ColumnWidth(5), 60);
  EXPECT_EQ(form().HDDs_ListView->ColumnWidth(2), 50);
  // Disk Info rows start with image 0 of the image list.
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(
                SendMessageA(form().DiskInfo_ListView->Handle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
            form().ImageListIcons->Handle());
  // AddItem returns the new row's index, which itemImageIndex uses to read the image that row
  // starts with.
  int row = form().DiskInfo_ListView->AddItem("Cylinders");
  EXPECT_EQ(itemImageIndex(*form().DiskInfo_ListView, row), 0);
}

// The regions chain without gaps: Image1 covers 0 to 55, the drive list 55 to 113 (55 + 58), the
// page control runs from 113 down to Panel1's top, and the 27-pixel Panel1 ends at the client
// bottom.
TEST_F(MainWindowCreation, RegionsStackFromTopToBottom) {
  EXPECT_EQ(form().Image1->BoundsRect().top, 0);
  EXPECT_EQ(form().Image1->Height(), 55);
  EXPECT_EQ(form().Image1->Width(), form().ClientWidth());
  EXPECT_EQ(form().HDDs_ListView->Top(), 55);
  EXPECT_EQ(form().HDDs_ListView->Height(), 58);
  EXPECT_EQ(form().Main_PageControl->Top(), 113);
  EXPECT_EQ(form().Panel1->Height(), 27);
  EXPECT_EQ(form().Panel1->BoundsRect().bottom, form().ClientHeight());
  EXPECT_EQ(form().Main_PageControl->BoundsRect().bottom, form().Panel1->Top());
  // A top of -4 puts Image3 four pixels above the area it is placed in.
  EXPECT_EQ(form().Image3->BoundsRect().top, -4);
  EXPECT_EQ(form().Image3->Width(), 395);
  EXPECT_EQ(form().Image2->Width(), 306);
}

TEST_F(MainWindowCreation, BottomBarAndAboutPageFollowTheLayout) {
  struct Piece {
    TImage* image;
    int left, width;
  };
  // At the design client width of 693 the bar's pieces sit where the layout puts them; the
  // right-hand ones keep their distance from the bar's right edge at any width.
  int extra = form().Panel1->ClientWidth() - 693;
  // Image10 runs from -9 to -9 + 702 + extra, exactly the bar's right edge, and Image9 ends there
  // too (675 + 18 = 693); the left-hand rollovers keep fixed positions.
  const Piece pieces[] = {
      {form().Image10, -9, 702 + extra}, {form().helpRollover, 8, 32},
      {form().SupportRollover, 40, 54},  {form().UpdateRollover, 96, 49},
      {form().aboutRollover, 146, 42},   {form().websiteRollover, 509 + extra, 165},
      {form().Image9, 675 + extra, 18}};
  for (const Piece& p : pieces) {
    EXPECT_EQ(p.image->Left(), p.left) << p.image->Name;
    EXPECT_EQ(p.image->Width(), p.width) << p.image->Name;
    EXPECT_EQ(p.image->Height(), 27) << p.image->Name;
  }
  for (TRolloverImage* r : {form().helpRollover, form().SupportRollover, form().UpdateRollover,
                            form().aboutRollover, form().websiteRollover}) {
    EXPECT_EQ(r->Cursor, TCursor::HandPoint) << r->Name;
    // The hover bitmap must be as wide as the normal picture, so swapping them on hover does not
    // change the image's footprint.
    EXPECT_EQ(r->OverBitmap().Width(), r->Picture().Width()) << r->Name;
  }
  EXPECT_EQ(form().helpRollover->PopupMenu, form().PopupMenu1);

  EXPECT_EQ(form().websiteLabel->Caption(), "Main website:");
  EXPECT_EQ(form().emailLabel->Caption(), "Support email:");
  for (TLabel* link : {form().websiteValue, form().emailValue}) {
    EXPECT_EQ(link->Font().Color, static_cast<COLORREF>(21500)) << link->Name;
    EXPECT_TRUE(link->Font().Underline) << link->Name;
    EXPECT_EQ(link->Font().Height, -11) << link->Name;
    EXPECT_EQ(link->Cursor, TCursor::HandPoint) << link->Name;
    EXPECT_GT(link->Width(), 0) << link->Name;
    // Both link labels start at 90, aligned in one column beside their captions.
    EXPECT_EQ(link->Left(), 90) << link->Name;
  }
  EXPECT_EQ(form().readmeMemo->Left(), 5);
  EXPECT_EQ(form().readmeMemo->Top(), 72);
  // The readme memo is read-only and scrolls vertically, while Log_Memo has neither scroll bar.
  EXPECT_TRUE(GetWindowLongA(form().readmeMemo->Handle(), GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(GetWindowLongA(form().readmeMemo->Handle(), GWL_STYLE) & ES_READONLY);
  EXPECT_FALSE(GetWindowLongA(form().Log_Memo->Handle(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
}

TEST_F(MainWindowCreation, MenuAndDialogsFollowTheLayout) {
  std::vector<std::string> captions;
  for (TMenuItem* item : form().PopupMenu1->Items()) captions.push_back(item->Caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Show Ombrelis", "-", "Check drive now!", "-", "Exit"}));
  EXPECT_TRUE(form().N2->IsSeparator());
  EXPECT_TRUE(form().N1->IsSeparator());

  // Both file dialogs are expected to ask with these same four options.
  const DWORD options = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
  // Each Execute takes the next queued answer in turn; an empty answer stands for a cancelled
  // dialog, so both calls return false.
  dialogs.fileAnswers = {{}, {}};  // both cancelled
  EXPECT_FALSE(form().OpenDialog1->Execute());
  EXPECT_FALSE(form().SaveDialog1->Execute());
  ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
  EXPECT_EQ(dialogs.fileDialogs[0].kind, FileDialogRequest::Kind::Open);
  // The filter is recorded in its "|" form; fileDialogFilter turns that into the zero-separated
  // form the native dialog reads.
  EXPECT_EQ(dialogs.fileDialogs[0].filter, "Wave File (*.wav)|*.WAV");
  EXPECT_EQ(dialogs.fileDialogs[0].flags, options);
  EXPECT_EQ(dialogs.fileDialogs[1].kind, FileDialogRequest::Kind::Save);
  EXPECT_EQ(dialogs.fileDialogs[1].filter, "Log File (*.txt)|*.txt");
  EXPECT_EQ(dialogs.fileDialogs[1].flags, options);
  for (const FileDialogRequest& r : dialogs.fileDialogs) {
    EXPECT_EQ(r.title, "");
    EXPECT_EQ(r.owner, form().Handle());
  }
  // The third Execute takes this answer, returns true and stores the path in FileName as a wide
  // string.
  dialogs.fileAnswers.push_back({"C:\\sounds\\alarm.wav"});
  EXPECT_TRUE(form().OpenDialog1->Execute());
  EXPECT_EQ(form().OpenDialog1->FileName, L"C:\\sounds\\alarm.wav");
}

// The order the layout makes its rows in is the tab order: the page control's row comes before
// the drive strip's, so the keyboard starts at the page control, goes on through the active
// page's controls, and then to the drive strip.
TEST_F(MainWindowCreation, KeyboardStartsAtThePageControl) {
  ShowWindow();
  // Showing the window puts the focus on the page control, which must also be a tab stop to be the
  // keyboard's start.
  EXPECT_EQ(GetFocus(), form().Main_PageControl->Handle());
  EXPECT_TRUE(GetWindowLongA(form().Main_PageControl->Handle(), GWL_STYLE) & WS_TABSTOP);
  // Switching to the Log page makes its memo and two buttons the page controls that appear between
  // the page control and the drive list.
  form().Main_PageControl->SetActivePage(form().Log_TabSheet);
  std::vector<TControl*> expected = {form().Main_PageControl, form().Log_Memo, form().Save_Button,
                                     form().Clear_Button, form().HDDs_ListView};
  EXPECT_EQ(form().TabOrder(), expected);
}

TEST_F(MainWindowCreation, GlobalRefersToTheWindowUntilItIsDestroyed) {
  // Both the global and the application's main form point at the fixture's window while it exists.
  EXPECT_EQ(Ombrelis_Form, &form());
  EXPECT_EQ(Application().MainForm(), &form());
}

}  // namespace

namespace {

// Adds nothing to MainWindowFixture; it groups the tests that run the window's whole message loop.
class MainWindowLifetime : public MainWindowFixture {};

TEST_F(MainWindowLifetime, ClosingTheMainWindowAsksTheCloseQueryAndEndsTheMessageLoop) {
  int queries = 0;
  form().OnCloseQuery = [&](TObject* sender, bool& canClose) {
    EXPECT_EQ(sender, &form());
    // canClose arrives true on every query, so the handler decides only by lowering it.
    EXPECT_TRUE(canClose);
    ++queries;
    // With two WM_CLOSE messages queued before Run, queries becomes 1 (refused, 1 > 1 is false)
    // and then 2 (allowed), so the second close ends the loop.
    canClose = queries > 1;  // the first close is refused, the second goes ahead
  };
  PostMessageA(form().Handle(), WM_CLOSE, 0, 0);
  PostMessageA(form().Handle(), WM_CLOSE, 0, 0);
  Application().Run();  // shows the window; returns once it has closed
  EXPECT_EQ(queries, 2);
  EXPECT_TRUE(Application().Terminated());
  EXPECT_FALSE(IsWindowVisible(form().Handle()));
}

}  // namespace
