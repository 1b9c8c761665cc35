// The About page, the bottom bar's buttons and what their clicks ask of the shell.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "Pixels.h"
#include "TestFiles.h"
#include "win32/ControlWindows.h"
#include "win32/MainWindowFixture.h"
#include "win32/ShellRecorder.h"

using control_windows::tabCaptions;
using platform::Application;
using platform::TControl;
using platform::TPageControl;

namespace {

// A left click as the control's window receives it.
void Click(const TControl& control) {
  // Sends a button-down and then a button-up at (4, 4) inside the control. SendMessage runs each
  // handler before it returns, so the click's effects are done when Click returns.
  SendMessageA(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  SendMessageA(control.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

// A click on the tab at this index of the row of tabs.
void ClickTab(const TPageControl& pages, int tab) {
  RECT r{};
  // TCM_GETITEMRECT fails for an index with no tab. Otherwise the click lands on the centre of the
  // tab's rectangle.
  ASSERT_TRUE(SendMessageA(pages.Handle(), TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&r)));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageA(pages.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(pages.Handle(), WM_LBUTTONUP, 0, at);
}

std::string Folder(const std::string& path) {
  // "C:\a\b.exe" gives "C:\a". A path with no backslash comes back whole, since substr takes npos
  // as the rest of the string.
  return path.substr(0, path.find_last_of('\\'));
}

class AboutPage : public MainWindowFixture {
 protected:
  ShellRecorder shell;
};

struct ClickCase {
  TControl* control;
  std::string file;
  bool ownerIsMainWindow;  // else the application's window
};

TEST_F(AboutPage, EveryClickAsksTheShellToOpenItsTarget) {
  // The updater is taken where it is sought: in the folder above the test program's own.
  const std::string updater = Folder(Folder(codePageText(programPath()))) + "\\VelmorinUpdater.exe";
  HANDLE file = CreateFileA(updater.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);

  // Only the mail link and the updater are owned by the main window; the other targets are owned
  // by the application's window.
  const ClickCase cases[] = {
      {form().websiteValue, "http://www.ombrelis.com/products/ombrelis.htm", false},
      {form().emailValue, "mailto:support@ombrelis.com?subject=Support Question - Ombrelis", true},
      {form().helpRollover, "http://www.ombrelis.com/faq/index.php?catid=23", false},
      {form().SupportRollover, "http://www.ombrelis.com/support.php?prod=Ombrelis", false},
      {form().UpdateRollover, updater, true},
      {form().websiteRollover, "http://www.ombrelis.com/", false},
  };
  for (const ClickCase& c : cases) {
    // Cleared for each case, so the single request counted is this click's.
    shell.requests.clear();
    Click(*c.control);
    ASSERT_EQ(shell.requests.size(), 1u) << c.control->Name;
    const ShellRequest& r = shell.requests[0];
    EXPECT_EQ(r.owner, c.ownerIsMainWindow ? form().Handle() : Application().Handle())
        << c.control->Name;
    EXPECT_EQ(r.verb, "open") << c.control->Name;
    EXPECT_EQ(r.file, c.file) << c.control->Name;
    EXPECT_EQ(r.parameters, std::nullopt) << c.control->Name;
    EXPECT_EQ(r.folder, std::nullopt) << c.control->Name;
    EXPECT_EQ(r.showCommand, SW_SHOWNORMAL) << c.control->Name;
  }
  DeleteFileA(updater.c_str());
}

TEST_F(AboutPage, WebsiteLabelShowsTheSiteAndMailLinkTakesTheCaptionOfTheMoment) {
  EXPECT_EQ(form().websiteValue->Caption(), "http://www.ombrelis.com/");
  EXPECT_EQ(form().emailValue->Caption(), "support@ombrelis.com");
  form().emailValue->SetCaption("help desk@example.org");
  // The link is built at click time from the label's caption and the application's title. The
  // title is put back right after the click, before any assertion runs.
  Application().SetTitle("Ombrelis Test");
  Click(*form().emailValue);
  Application().SetTitle("Ombrelis");
  ASSERT_EQ(shell.requests.size(), 1u);
  EXPECT_EQ(shell.requests[0].file,
            "mailto:help desk@example.org?subject=Support Question - Ombrelis Test");
}

TEST_F(AboutPage, UpdateButtonDoesNothingWithoutTheUpdaterFile) {
  const std::string updater = Folder(Folder(codePageText(programPath()))) + "\\VelmorinUpdater.exe";
  // Precondition: no file or folder of that name exists before the first click.
  ASSERT_EQ(GetFileAttributesA(updater.c_str()), INVALID_FILE_ATTRIBUTES);
  Click(*form().UpdateRollover);
  EXPECT_TRUE(shell.requests.empty()) << "updater missing";

  ASSERT_TRUE(CreateDirectoryA(updater.c_str(), nullptr));
  Click(*form().UpdateRollover);
  // The folder is removed before the check, so it is gone whichever way the check turns out.
  RemoveDirectoryA(updater.c_str());
  EXPECT_TRUE(shell.requests.empty()) << "a folder of that name";
}

TEST_F(AboutPage, AboutButtonShowsThePageWithNoTabSelectedAndAnyTabLeadsBack) {
  TPageControl& pages = *form().Main_PageControl;
  // Starts on tab 3. Each round then shows About and returns through tabs 0, 1, 2 and 3 in turn.
  ClickTab(pages, 3);
  ASSERT_EQ(pages.ActivePage(), form().Log_TabSheet);
  for (int tab = 0; tab < 4; ++tab) {
    Click(*form().aboutRollover);
    EXPECT_EQ(pages.ActivePage(), form().about_TabSheet);
    EXPECT_TRUE(form().about_TabSheet->Visible());
    // TCM_GETCURSEL gives -1 while About shows, since no tab is selected.
    EXPECT_EQ(SendMessageA(pages.Handle(), TCM_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(tabCaptions(pages).size(), 4u) << "the About tab stays hidden";

    // A second click while the page shows changes nothing.
    Click(*form().aboutRollover);
    EXPECT_EQ(pages.ActivePage(), form().about_TabSheet);
    EXPECT_EQ(SendMessageA(pages.Handle(), TCM_GETCURSEL, 0, 0), -1);

    ClickTab(pages, tab);
    EXPECT_EQ(pages.ActivePage(), pages.Pages(tab)) << "tab " << tab;
    EXPECT_TRUE(pages.Pages(tab)->Visible()) << "tab " << tab;
    EXPECT_FALSE(form().about_TabSheet->Visible()) << "tab " << tab;
    EXPECT_EQ(SendMessageA(pages.Handle(), TCM_GETCURSEL, 0, 0), tab);
  }
  EXPECT_TRUE(shell.requests.empty());
}

// The popup menu opened by the right click is read and closed from a timer, which the menu's
// own message loop dispatches.
std::vector<std::string> menuSeen;

BOOL CALLBACK ReadMenuWindow(HWND hwnd, LPARAM) {
  char cls[16] = {};
  GetClassNameA(hwnd, cls, sizeof(cls));
  // Skips each window that is not a visible popup-menu window; MN_GETHMENU then gives the menu
  // that window shows.
  if (std::string(cls) != "#32768" || !IsWindowVisible(hwnd)) return TRUE;
  auto menu = reinterpret_cast<HMENU>(SendMessageA(hwnd, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    // A separator has no text, so GetMenuStringA returns 0 and the item's state is checked; it is
    // recorded as "-". Texts are cut at 63 characters.
    if (GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION) == 0 &&
        (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR))
      menuSeen.push_back("-");
    else
      menuSeen.push_back(text);
  }
  // EndMenu closes the menu so the right click's menu loop can end. FALSE stops the search after
  // this one menu.
  EndMenu();
  return FALSE;
}

// Searches only this thread's windows, where the popup menu was opened.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), ReadMenuWindow, 0);
}

TEST_F(AboutPage, RightClickOnTheHelpButtonOpensTheTrayMenu) {
  EXPECT_EQ(form().helpRollover->PopupMenu, form().PopupMenu1);
  ShowWindow();
  menuSeen.clear();
  // The timer is set before the right click, because the send stays inside the menu's loop until
  // CloseMenu ends it.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseMenu);
  SendMessageA(form().helpRollover->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
  SendMessageA(form().helpRollover->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
  // The timer is killed once the send returns, so no later tick reads another menu.
  KillTimer(nullptr, timer);
  EXPECT_EQ(menuSeen,
            (std::vector<std::string>{"Show Ombrelis", "-", "Check drive now!", "-", "Exit"}));
  EXPECT_TRUE(shell.requests.empty()) << "a right click opens no page";
  // The other buttons have no menu of their own.
  for (TRolloverImage* b : {form().SupportRollover, form().UpdateRollover, form().aboutRollover,
                            form().websiteRollover})
    EXPECT_EQ(b->PopupMenu, nullptr) << b->Name;
}

}  // namespace
