// The program's icon in the notification area: shown from construction to destruction, with
// a popup menu on a right click, a double-click event, balloon hints, and minimise-to-tray
// for its owner window (the main window hides in the notification area instead of
// minimising).
#pragma once

#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Handles.h"
#include "platform/controls/Component.h"

namespace platform {

class TForm;
class TPopupMenu;

// What a right click on the icon opens: a popup menu shown with its upper-left corner at a
// point in screen coordinates. The menu runs its own items' handlers.
class ITrayMenu {
 public:
  virtual ~ITrayMenu() = default;
  virtual void popup(int x, int y) = 0;
};

// Icon kinds of a balloon, numbered as the program passes them.
enum class BalloonIcon : std::uint8_t { None = 0, Info = 1, Warning = 2, Error = 3 };

class TrayIcon {
 public:
  // Puts the icon in the notification area and starts watching the owner's minimise (and
  // that of the application window owning it, which carries the taskbar button). The
  // component owns the icon handle and destroys it with itself; the watch ends when the
  // component or the watched window goes, whichever is first. Throws PlatformError when
  // the icon's window cannot be made or a running taskbar refuses the icon; without a
  // taskbar the icon is added when one announces itself.
  TrayIcon(HWND owner, HICON icon);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // The menu opened by a right click; not owned, may be null (no menu).
  void setPopupMenu(ITrayMenu* menu) { popupMenu_ = menu; }

  // Removes the balloon of this icon that is showing, then shows a new one: the title cut to
  // 63 characters, the text cut to 255, shown for timeoutSeconds. Returns the shell's answer.
  bool showBalloonHint(const std::string& title, const std::string& text, BalloonIcon icon,
                       std::uint8_t timeoutSeconds);

  // Brings the owner back from the notification area (or from the taskbar): restored,
  // visible and in front.
  void showMainWindow();

  // The events run guarded: an error escaping one goes to the error display.
  std::function<void()> onDblClick;
  std::function<void()> onBalloonHintClick;
  // Raised when the owner is being minimised, while it is still on the screen; the owner
  // and its taskbar button are hidden afterwards.
  std::function<void()> onMinimizeToTray;

 private:
  static LRESULT CALLBACK IconWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK OwnerSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR self);

  LRESULT handleIconMessage(UINT message, WPARAM wParam, LPARAM lParam);
  NOTIFYICONDATAA iconRecord(UINT flags) const;
  bool addIcon();
  void openMenu();
  void minimizeToTray();
  void watch(HWND window);
  void stopWatching(HWND window);
  static void raiseEvent(const std::function<void()>& event);

  HWND owner_;
  // The window that carries the owner's taskbar button: the application window that owns it,
  // or the owner itself. Both are watched for a minimise.
  HWND taskbarWindow_;
  UniqueIcon icon_;
  // Receives the icon's mouse events and "TaskbarCreated". Declared after the icon, so it goes
  // first; while it is being destroyed it no longer names a window, and its messages are
  // no longer handed to this object.
  UniqueWindow window_;
  UINT taskbarCreated_;
  ITrayMenu* popupMenu_ = nullptr;
  bool minimizing_ = false;
};

// The tray icon as a component of a window's layout, with its icon resource and popup menu.
// The icon appears when the window's components are loaded and stays until the component goes.
class TCoolTrayIcon : public TComponent, private ITrayMenu {
 public:
  TCoolTrayIcon() = default;
  ~TCoolTrayIcon() override;

  // The name of the program's icon resource shown once the components are loaded.
  void SetIconResource(const std::string& name) { iconResource_ = name; }
  void Loaded(TForm& owner) override;

  TPopupMenu* PopupMenu = nullptr;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnBalloonHintClick;
  TNotifyEvent OnMinimizeToTray;

  // See TrayIcon; false before the icon exists.
  bool ShowBalloonHint(const std::string& Title, const std::string& Text, BalloonIcon Icon,
                       std::uint8_t TimeoutSeconds);
  void ShowMainWindow();

 private:
  void popup(int x, int y) override;

  std::string iconResource_;
  std::unique_ptr<TrayIcon> tray_;
};

}  // namespace platform
