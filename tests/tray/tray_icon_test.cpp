// The tray-icon component against a plain Win32 window as its owner, with the notification
// area replaced by a recorder: the icon's life, its mouse events, minimise-to-tray, showing
// the window again and the balloon requests.
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/components/TrayIcon.h"
#include "win32/FakeDialogs.h"
#include "win32/NotifyAreaDouble.h"

using platform::BalloonIcon;
using platform::ITrayMenu;
using platform::TrayIcon;

namespace {

constexpr char kOwnerClass[] = "TrayIconTestOwner";

HWND CreateTestWindow(HWND ownerOfIt, DWORD style) {
  // The class is registered once per process, on the first call; later calls reuse it.
  static const ATOM registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kOwnerClass;
    return RegisterClassExA(&wc);
  }();
  (void)registered;
  HWND window = CreateWindowExA(0, kOwnerClass, "", style, 100, 100, 300, 200, ownerOfIt, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  // Each window starts shown, so the tests can see minimise-to-tray hide it.
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

void PumpMessages() {
  // Drains the queue and returns when it is empty; it never waits for new messages.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class RecordingMenu final : public ITrayMenu {
 public:
  // Keeps the point and the foreground window at popup time, so a test can check that the
  // component brought its window forward before the menu.
  void popup(int x, int y) override {
    points.push_back({x, y});
    foregroundAtPopup = GetForegroundWindow();
  }
  std::vector<POINT> points;
  HWND foregroundAtPopup = nullptr;
};

class TrayIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = CreateTestWindow(nullptr, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(owner, nullptr);
    // A copy is made because the component takes over the icon it is given: the creation tests
    // show it is destroyed with the component.
    icon = CopyIcon(LoadIconA(nullptr, IDI_APPLICATION));
    ASSERT_NE(icon, nullptr);
    tray = std::make_unique<TrayIcon>(owner, icon);
    ASSERT_EQ(shell.calls.size(), 1u);
    // The NIM_ADD of the constructor holds the icon's window, id and callback message, which
    // ActOnIcon and later checks use.
    added = shell.calls[0];
  }

  void TearDown() override {
    // The component goes first, while the owner still exists; IsWindow skips an owner that a test
    // has already destroyed.
    tray.reset();
    if (IsWindow(owner)) DestroyWindow(owner);
  }

  // What the shell does when the user acts on the icon: the registered message to the
  // registered window, with the mouse message or balloon notification in lParam.
  void ActOnIcon(UINT what) {
    // The message is sent synchronously, so the handler has run by the time it returns; the pump
    // then delivers anything the handler posted.
    SendMessageA(added.window, added.callbackMessage, added.id, static_cast<LPARAM>(what));
    PumpMessages();
  }

  NotifyAreaDouble shell;  // outlives the component, which removes its icon at the end
  HWND owner = nullptr;
  HICON icon = nullptr;
  std::unique_ptr<TrayIcon> tray;
  NotifyCall added{};
};

TEST_F(TrayIconTest, AddsItsIconWithoutTooltipWhenCreated) {
  EXPECT_EQ(added.message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(added.flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON));
  EXPECT_EQ(added.icon, icon);
  EXPECT_TRUE(added.tip.empty());
  ASSERT_NE(added.window, nullptr);
  EXPECT_NE(added.callbackMessage, 0u);
  // The icon's window is hidden, so it adds no button of its own to the taskbar.
  EXPECT_FALSE(IsWindowVisible(added.window));
}

TEST_F(TrayIconTest, MouseEventsOnTheIconRaiseTheirEvents) {
  RecordingMenu menu;
  tray->setPopupMenu(&menu);
  int dblClicks = 0;
  int balloonClicks = 0;
  tray->onDblClick = [&] { ++dblClicks; };
  tray->onBalloonHintClick = [&] { ++balloonClicks; };

  struct Case {
    UINT what;
    int menus, dblClicks, balloonClicks;
  };
  // Only right-button-up, the left double click and a click on the balloon raise anything;
  // right-button-down, the other mouse messages and the balloon timeout raise nothing.
  const Case cases[] = {
      {WM_RBUTTONUP, 1, 0, 0},   {WM_LBUTTONDBLCLK, 0, 1, 0},   {NIN_BALLOONUSERCLICK, 0, 0, 1},
      {WM_RBUTTONDOWN, 0, 0, 0}, {WM_LBUTTONDOWN, 0, 0, 0},     {WM_LBUTTONUP, 0, 0, 0},
      {WM_MOUSEMOVE, 0, 0, 0},   {NIN_BALLOONTIMEOUT, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menu.points.clear();
    dblClicks = balloonClicks = 0;
    ActOnIcon(c.what);
    EXPECT_EQ(static_cast<int>(menu.points.size()), c.menus);
    EXPECT_EQ(dblClicks, c.dblClicks);
    EXPECT_EQ(balloonClicks, c.balloonClicks);
  }
}

TEST_F(TrayIconTest, AnErrorEscapingAnEventGoesToTheErrorDisplayAndTheIconGoesOn) {
  FakeDialogs dialogs;
  int raised = 0;
  tray->onDblClick = [&] {
    ++raised;
    throw std::runtime_error("drive went away");
  };

  ActOnIcon(WM_LBUTTONDBLCLK);
  ActOnIcon(WM_LBUTTONDBLCLK);

  EXPECT_EQ(raised, 2);
  ASSERT_EQ(dialogs.boxes.size(), 2u);
  // Both throws reach the display, which shows the message with a period added, so the first error
  // does not stop the icon from handling the second.
  EXPECT_EQ(dialogs.boxes[0].text, "drive went away.");
  EXPECT_EQ(dialogs.boxes[0].flags & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(TrayIconTest, RightClickBringsTheApplicationToTheFrontThenOpensTheMenuAtThePointer) {
  RecordingMenu menu;
  tray->setPopupMenu(&menu);
  HWND other = CreateTestWindow(nullptr, WS_OVERLAPPEDWINDOW);
  // Another window is put in front, so the test can see the component move the foreground to its
  // owner.
  SetForegroundWindow(other);
  ASSERT_EQ(GetForegroundWindow(), other);
  // The position may be clamped to the screen, so the expected point is read back rather than
  // assumed to be 150,120.
  SetCursorPos(150, 120);
  POINT pointer{};
  GetCursorPos(&pointer);

  ActOnIcon(WM_RBUTTONUP);

  ASSERT_EQ(menu.points.size(), 1u);
  EXPECT_EQ(menu.points[0].x, pointer.x);
  EXPECT_EQ(menu.points[0].y, pointer.y);
  EXPECT_EQ(menu.foregroundAtPopup, owner);
  DestroyWindow(other);
}

// How the owner gets minimised: by the user (the system command of the caption button, the
// system menu and the taskbar button) or around it (minimise-all, code).
enum class MinimizeBy { SystemCommand, ShowWindow };

void Minimize(HWND window, MinimizeBy how) {
  if (how == MinimizeBy::SystemCommand)
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  else
    ShowWindow(window, SW_MINIMIZE);
  PumpMessages();
}

TEST_F(TrayIconTest, MinimiseRaisesTheEventWhileShownThenHidesTheWindowAndKeepsTheIcon) {
  for (MinimizeBy how : {MinimizeBy::SystemCommand, MinimizeBy::ShowWindow}) {
    SCOPED_TRACE(static_cast<int>(how));
    // The previous pass leaves the owner hidden, so each pass shows it again first.
    ShowWindow(owner, SW_SHOWNORMAL);
    int raised = 0;
    bool visibleDuringEvent = false;
    tray->onMinimizeToTray = [&] {
      ++raised;
      // Read inside the event, which proves the event fires before the window is hidden.
      visibleDuringEvent = IsWindowVisible(owner) != FALSE;
    };
    const std::size_t callsBefore = shell.calls.size();

    Minimize(owner, how);

    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(visibleDuringEvent);
    // Hidden, so neither on the screen nor on the taskbar.
    EXPECT_FALSE(IsWindowVisible(owner));
    // Only the system-command path is checked for not being iconic; after ShowWindow(SW_MINIMIZE)
    // either state is accepted.
    if (how == MinimizeBy::SystemCommand) {
      EXPECT_FALSE(IsIconic(owner));
    }
    EXPECT_EQ(shell.calls.size(), callsBefore);  // the icon stays as it is
  }
}

TEST_F(TrayIconTest, MinimiseHidesTheApplicationWindowThatCarriesTheTaskbarButton) {
  // The fixture's component and owner are replaced by an owner owned by a separate application
  // window.
  tray.reset();
  DestroyWindow(owner);
  HWND application = CreateTestWindow(nullptr, WS_OVERLAPPEDWINDOW);
  owner = CreateTestWindow(application, WS_OVERLAPPEDWINDOW);
  tray = std::make_unique<TrayIcon>(owner, CopyIcon(icon));
  int raised = 0;
  tray->onMinimizeToTray = [&] { ++raised; };

  // The minimise button of the window, then the taskbar button, which belongs to the
  // application window.
  for (HWND minimised : {owner, application}) {
    SCOPED_TRACE(minimised == owner ? "window" : "taskbar button");
    raised = 0;
    Minimize(minimised, MinimizeBy::SystemCommand);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_FALSE(IsWindowVisible(application));

    // Showing again must restore both windows, including the application window, to a non-iconic
    // state with the owner in front.
    tray->showMainWindow();
    EXPECT_TRUE(IsWindowVisible(owner));
    EXPECT_TRUE(IsWindowVisible(application));
    EXPECT_FALSE(IsIconic(application));
    EXPECT_EQ(GetForegroundWindow(), owner);
  }
  // Cleans up here, so TearDown finds an empty tray and an owner that is no longer a window.
  tray.reset();
  DestroyWindow(owner);
  DestroyWindow(application);
}

TEST_F(TrayIconTest, DoubleClickShowsTheWindowInItsNormalStateInFront) {
  tray->onDblClick = [&] { tray->showMainWindow(); };
  // Hidden in the notification area by either kind of minimise, or shown behind another one.
  enum class From { SystemCommand, ShowWindow, Behind };
  for (From from : {From::SystemCommand, From::ShowWindow, From::Behind}) {
    SCOPED_TRACE(static_cast<int>(from));
    // The Behind case leaves the owner visible but with another window in front.
    if (from != From::Behind) {
      Minimize(owner,
               from == From::SystemCommand ? MinimizeBy::SystemCommand : MinimizeBy::ShowWindow);
      ASSERT_FALSE(IsWindowVisible(owner));
    }
    HWND other = CreateTestWindow(nullptr, WS_OVERLAPPEDWINDOW);
    SetForegroundWindow(other);

    ActOnIcon(WM_LBUTTONDBLCLK);

    EXPECT_TRUE(IsWindowVisible(owner));
    EXPECT_FALSE(IsIconic(owner));
    EXPECT_FALSE(IsZoomed(owner));
    EXPECT_EQ(GetForegroundWindow(), owner);
    DestroyWindow(other);
  }
}

TEST_F(TrayIconTest, IconIsAddedAgainWhenTheTaskbarIsCreatedAgain) {
  DWORD_PTR ignored = 0;
  // The registered message is broadcast as the shell does when its taskbar starts again;
  // SMTO_ABORTIFHUNG and the 2 s timeout keep a hung window from holding the test.
  SendMessageTimeoutA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0,
                      SMTO_ABORTIFHUNG, 2000, &ignored);
  PumpMessages();

  // Exactly one new call follows: a NIM_ADD with the same window, id, flags, callback message and
  // icon as the first.
  ASSERT_EQ(shell.calls.size(), 2u);
  const NotifyCall& again = shell.calls[1];
  EXPECT_EQ(again.message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(again.window, added.window);
  EXPECT_EQ(again.id, added.id);
  EXPECT_EQ(again.flags, added.flags);
  EXPECT_EQ(again.callbackMessage, added.callbackMessage);
  EXPECT_EQ(again.icon, icon);
}

TEST_F(TrayIconTest, BalloonRemovesTheShowingOneThenShowsTitleAndTextCut) {
  // The literal is split because a hex escape takes every following hex digit, and C is one.
  const std::string block =
      "ST380011A\rTemp: 38\xB0"
      "C\r";
  struct Case {
    std::string title, text;
    std::string shownTitle, shownText;
  };
  // The cases cover the limits of 63 title and 255 text characters. A title of 64 't' loses one;
  // 62 't' plus "AB" keeps "A", so the cut counts characters. Empty texts pass through unchanged.
  const Case cases[] = {
      {"Ombrelis", block, "Ombrelis", block},
      {std::string(63, 't'), std::string(255, 'x'), std::string(63, 't'), std::string(255, 'x')},
      {std::string(64, 't'), std::string(256, 'x'), std::string(63, 't'), std::string(255, 'x')},
      {std::string(62, 't') + "AB", std::string(254, 'x') + "AB", std::string(62, 't') + "A",
       std::string(254, 'x') + "A"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.size());
    // Cleared per case, so indices 0 and 1 hold this call's two requests.
    shell.calls.clear();

    EXPECT_TRUE(tray->showBalloonHint(c.title, c.text, BalloonIcon::Info, 10));

    ASSERT_EQ(shell.calls.size(), 2u);
    // The first request, NIM_MODIFY with NIF_INFO and an empty text, removes any balloon already
    // showing before the second one shows the new balloon.
    const NotifyCall& removal = shell.calls[0];
    EXPECT_EQ(removal.message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(removal.flags, static_cast<UINT>(NIF_INFO));
    EXPECT_EQ(removal.info, "");
    const NotifyCall& shown = shell.calls[1];
    EXPECT_EQ(shown.message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(shown.window, added.window);
    EXPECT_EQ(shown.id, added.id);
    EXPECT_EQ(shown.flags & NIF_INFO, static_cast<UINT>(NIF_INFO));
    // NIF_TIP stays unset, so the balloon leaves the tooltip as added, which is none.
    EXPECT_EQ(shown.flags & NIF_TIP, 0u);
    EXPECT_EQ(shown.infoTitle, c.shownTitle);
    EXPECT_EQ(shown.info, c.shownText);
    EXPECT_EQ(shown.infoFlags, static_cast<DWORD>(NIIF_INFO));
    // Seconds are turned into milliseconds: 10 gives 10000.
    EXPECT_EQ(shown.timeout, 10000u);
  }
}

TEST_F(TrayIconTest, BalloonIconKindTimeOutAndResult) {
  struct Case {
    BalloonIcon kind;
    std::uint8_t seconds;
    bool shellAnswer;
    DWORD infoFlags;
    UINT timeout;
  };
  // Seconds fit in a byte, so 255 gives 255000 ms and 0 gives 0. Both requests are still made when
  // the shell refuses, and its answer is the result.
  const Case cases[] = {
      {BalloonIcon::None, 1, true, NIIF_NONE, 1000},
      {BalloonIcon::Info, 10, false, NIIF_INFO, 10000},
      {BalloonIcon::Warning, 255, true, NIIF_WARNING, 255000},
      {BalloonIcon::Error, 0, false, NIIF_ERROR, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    shell.calls.clear();
    shell.result = c.shellAnswer;
    EXPECT_EQ(tray->showBalloonHint("Ombrelis", "text", c.kind, c.seconds), c.shellAnswer);
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[1].infoFlags, c.infoFlags);
    EXPECT_EQ(shell.calls[1].timeout, c.timeout);
  }
}

TEST_F(TrayIconTest, IconIsRemovedAtTheEndAndTheWindowMinimisesNormallyAgain) {
  bool raised = false;
  tray->onMinimizeToTray = [&] { raised = true; };
  // Destroying the component makes exactly one more request, a NIM_DELETE for its own window and
  // id.
  tray.reset();

  ASSERT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(shell.calls[1].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(shell.calls[1].window, added.window);
  EXPECT_EQ(shell.calls[1].id, added.id);

  // Once the icon is gone, minimising is no longer taken over: the owner becomes iconic and no
  // event is raised.
  Minimize(owner, MinimizeBy::SystemCommand);
  EXPECT_FALSE(raised);
  EXPECT_TRUE(IsIconic(owner));
}

TEST_F(TrayIconTest, IconIsRemovedEvenWhenTheOwnerWentFirst) {
  // The icon belongs to the component's own window rather than the owner, so it can still be
  // deleted after the owner is gone.
  DestroyWindow(owner);
  tray.reset();
  ASSERT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(shell.calls[1].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(shell.calls[1].window, added.window);
}

// A window of the taskbar's class in this process, as the shell's own taskbar would be found.
class FakeTaskbar {
 public:
  FakeTaskbar() {
    static const ATOM registered = [] {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = DefWindowProcA;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "Shell_TrayWnd";
      return RegisterClassExA(&wc);
    }();
    (void)registered;
    // A zero-sized popup without WS_VISIBLE, found by FindWindowA through its class name alone.
    window_ = CreateWindowExA(WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~FakeTaskbar() { DestroyWindow(window_); }
  FakeTaskbar(const FakeTaskbar&) = delete;
  FakeTaskbar& operator=(const FakeTaskbar&) = delete;
  HWND window() const { return window_; }

 private:
  HWND window_;
};

// GetIconInfo fails for a destroyed handle; on success it creates copies of both bitmaps, which
// must be deleted.
bool IconAlive(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return true;
}

TEST(TrayIconCreation, ARunningTaskbarRefusingTheIconIsAnErrorAndNothingIsLeftBehind) {
  // Both creation tests depend on no real taskbar, so that the only taskbar present is the fake
  // one or none.
  ASSERT_EQ(FindWindowA("Shell_TrayWnd", nullptr), nullptr) << "a real taskbar is running";
  FakeTaskbar taskbar;
  ASSERT_NE(taskbar.window(), nullptr);
  NotifyAreaDouble shell;
  shell.result = false;
  HWND owner = CreateTestWindow(nullptr, WS_OVERLAPPEDWINDOW);
  HICON icon = CopyIcon(LoadIconA(nullptr, IDI_APPLICATION));
  bool raised = false;
  try {
    // With a taskbar present, a refused NIM_ADD makes the constructor throw.
    TrayIcon tray(owner, icon);
  } catch (const std::runtime_error& error) {
    raised = true;
    EXPECT_EQ(std::string(error.what()), "Cannot add the icon to the notification area");
  }
  EXPECT_TRUE(raised);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].message, static_cast<DWORD>(NIM_ADD));
  // The icon's window and the icon are gone, and the owner minimises as any window does.
  EXPECT_FALSE(IsWindow(shell.calls[0].window));
  EXPECT_FALSE(IconAlive(icon));
  Minimize(owner, MinimizeBy::SystemCommand);
  EXPECT_TRUE(IsIconic(owner));
  DestroyWindow(owner);
}

TEST(TrayIconCreation, WithoutATaskbarTheIconIsAddedWhenOneAnnouncesItself) {
  ASSERT_EQ(FindWindowA("Shell_TrayWnd", nullptr), nullptr) << "a real taskbar is running";
  NotifyAreaDouble shell;
  shell.result = false;
  HWND owner = CreateTestWindow(nullptr, WS_OVERLAPPEDWINDOW);
  HICON icon = CopyIcon(LoadIconA(nullptr, IDI_APPLICATION));
  {
    // With no taskbar, a refused add is not an error; the component waits for one to announce
    // itself.
    TrayIcon tray(owner, icon);
    // From here the shell accepts, so the re-add triggered by the broadcast succeeds.
    shell.result = true;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0,
                        SMTO_ABORTIFHUNG, 2000, &ignored);
    PumpMessages();

    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(shell.calls[1].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(shell.calls[1].window, shell.calls[0].window);
    EXPECT_TRUE(IconAlive(icon));
  }
  // The icon lives exactly as long as the component: it is alive inside the block and gone once
  // the component leaves scope.
  EXPECT_FALSE(IconAlive(icon));
  DestroyWindow(owner);
}

}  // namespace
