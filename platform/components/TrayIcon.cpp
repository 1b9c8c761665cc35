#include "platform/components/TrayIcon.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "platform/ErrorDisplay.h"
#include "platform/NotifyArea.h"
#include "platform/WindowClass.h"
#include "platform/controls/Form.h"
#include "platform/controls/Menus.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/Seam.h"

namespace platform {
namespace {

// The message the shell sends to the icon's window for mouse events on the icon and clicks
// on its balloon (lParam holds the mouse message or the balloon notification).
constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr char kIconWindowClass[] = "OmbrelisTrayIconWindow";

void copyCut(char* target, std::size_t capacity, const std::string& source) {
  const std::size_t length = std::min(source.size(), capacity - 1);
  std::memcpy(target, source.data(), length);
  target[length] = '\0';
}

}  // namespace

TrayIcon::TrayIcon(HWND owner, HICON icon)
    : owner_(owner),
      taskbarWindow_(GetWindow(owner, GW_OWNER) ? GetWindow(owner, GW_OWNER) : owner),
      icon_(icon),
      taskbarCreated_(RegisterWindowMessageA("TaskbarCreated")) {
  // The shell only reports double-clicks to a window whose class asks for them.
  static const ATOM windowClass =
      registerWindowClass(kIconWindowClass, &TrayIcon::IconWindowProc, nullptr);
  (void)windowClass;
  // A hidden top-level window, not a message-only one: only top-level windows receive the
  // "TaskbarCreated" broadcast. As a hidden tool window it has no taskbar button.
  window_.reset(CreateWindowExA(WS_EX_TOOLWINDOW, kIconWindowClass, "", WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, GetModuleHandleA(nullptr), this));
  if (!window_) throw PlatformError("Cannot create the tray icon's window");
  // A program started with the session may come before the taskbar: the icon is then added
  // when the taskbar announces itself. A taskbar that is there and refuses it is an error.
  if (!addIcon() && FindWindowA("Shell_TrayWnd", nullptr))
    throw PlatformError("Cannot add the icon to the notification area");
  watch(owner_);
  if (taskbarWindow_ != owner_) watch(taskbarWindow_);
}

TrayIcon::~TrayIcon() {
  Seam<INotifyArea>::get().notifyIcon(NIM_DELETE, iconRecord(0));
  stopWatching(taskbarWindow_);
  stopWatching(owner_);
}

NOTIFYICONDATAA TrayIcon::iconRecord(UINT flags) const {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof(data);
  data.hWnd = window_.get();
  data.uID = kIconId;
  data.uFlags = flags;
  data.uCallbackMessage = kIconMessage;
  data.hIcon = icon_.get();
  return data;
}

bool TrayIcon::addIcon() {
  // No NIF_TIP: the icon shows no tooltip.
  return Seam<INotifyArea>::get().notifyIcon(NIM_ADD, iconRecord(NIF_MESSAGE | NIF_ICON));
}

bool TrayIcon::showBalloonHint(const std::string& title, const std::string& text, BalloonIcon icon,
                               std::uint8_t timeoutSeconds) {
  // An empty balloon text takes down the balloon that is showing, if any.
  Seam<INotifyArea>::get().notifyIcon(NIM_MODIFY, iconRecord(NIF_INFO));

  NOTIFYICONDATAA data = iconRecord(NIF_INFO);
  copyCut(data.szInfoTitle, sizeof(data.szInfoTitle), title);
  copyCut(data.szInfo, sizeof(data.szInfo), text);
  data.uTimeout = timeoutSeconds * 1000u;
  switch (icon) {
    case BalloonIcon::None:
      data.dwInfoFlags = NIIF_NONE;
      break;
    case BalloonIcon::Info:
      data.dwInfoFlags = NIIF_INFO;
      break;
    case BalloonIcon::Warning:
      data.dwInfoFlags = NIIF_WARNING;
      break;
    case BalloonIcon::Error:
      data.dwInfoFlags = NIIF_ERROR;
      break;
  }
  return Seam<INotifyArea>::get().notifyIcon(NIM_MODIFY, data);
}

void TrayIcon::showMainWindow() {
  if (!owner_) return;
  if (taskbarWindow_ && taskbarWindow_ != owner_)
    ShowWindow(taskbarWindow_, IsIconic(taskbarWindow_) ? SW_RESTORE : SW_SHOW);
  if (IsIconic(owner_)) ShowWindow(owner_, SW_RESTORE);
  ShowWindow(owner_, SW_SHOW);
  SetForegroundWindow(owner_);
}

void TrayIcon::openMenu() {
  if (!popupMenu_ || !owner_) return;
  // The menu only closes on a click elsewhere when its application is in the foreground.
  SetForegroundWindow(taskbarWindow_ ? taskbarWindow_ : owner_);
  POINT cursor{};
  GetCursorPos(&cursor);
  popupMenu_->popup(cursor.x, cursor.y);
  // Lets the shell's menu handling settle, so the next right click opens the menu again.
  PostMessageA(window_.get(), WM_NULL, 0, 0);
}

void TrayIcon::minimizeToTray() {
  minimizing_ = true;
  raiseEvent(onMinimizeToTray);
  if (owner_) ShowWindow(owner_, SW_HIDE);
  if (taskbarWindow_ && taskbarWindow_ != owner_) ShowWindow(taskbarWindow_, SW_HIDE);
  minimizing_ = false;
}

void TrayIcon::watch(HWND window) {
  SetWindowSubclass(window, &TrayIcon::OwnerSubclassProc, reinterpret_cast<UINT_PTR>(this),
                    reinterpret_cast<DWORD_PTR>(this));
}

void TrayIcon::stopWatching(HWND window) {
  if (!window) return;
  RemoveWindowSubclass(window, &TrayIcon::OwnerSubclassProc, reinterpret_cast<UINT_PTR>(this));
  if (window == owner_) owner_ = nullptr;
  if (window == taskbarWindow_) taskbarWindow_ = nullptr;
}

void TrayIcon::raiseEvent(const std::function<void()>& event) {
  // Never let an error unwind through the system's window procedures.
  if (event) guarded(event);
}

LRESULT TrayIcon::handleIconMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kIconMessage) {
    switch (static_cast<UINT>(lParam)) {
      case WM_RBUTTONUP:
        openMenu();
        break;
      case WM_LBUTTONDBLCLK:
        raiseEvent(onDblClick);
        break;
      case NIN_BALLOONUSERCLICK:
        raiseEvent(onBalloonHintClick);
        break;
      default:
        break;
    }
    return 0;
  }
  if (message == taskbarCreated_) {
    // A restarted taskbar has forgotten every icon.
    addIcon();
    return 0;
  }
  return DefWindowProcA(window_.get(), message, wParam, lParam);
}

LRESULT CALLBACK TrayIcon::IconWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<TrayIcon*>(tieWindowObject(window, message, lParam));
  if (!self || self->window_.get() != window)
    return DefWindowProcA(window, message, wParam, lParam);
  return self->handleIconMessage(message, wParam, lParam);
}

LRESULT CALLBACK TrayIcon::OwnerSubclassProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR selfData) {
  auto* self = reinterpret_cast<TrayIcon*>(selfData);
  switch (message) {
    case WM_SYSCOMMAND:
      // The user's minimise (caption button, system menu; the taskbar button's goes to the
      // window carrying it): hide in the notification area instead.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        self->minimizeToTray();
        return 0;
      }
      break;
    case WM_SIZE:
      // A minimise that bypasses the system command (minimise-all, or code): the window is
      // already iconic but still on the screen; hide it all the same.
      if (wParam == SIZE_MINIMIZED && !self->minimizing_ && IsWindowVisible(window)) {
        LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        self->minimizeToTray();
        return result;
      }
      break;
    case WM_NCDESTROY:
      self->stopWatching(window);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

TCoolTrayIcon::~TCoolTrayIcon() = default;

void TCoolTrayIcon::Loaded(TForm& owner) {
  TComponent::Loaded(owner);
  // The notification area shows small icons; the resource holds several sizes. Without an
  // icon resource name the icon has no picture.
  HICON icon = nullptr;
  if (!iconResource_.empty()) {
    icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), iconResource_.c_str(),
                                         IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON), 0));
    if (!icon) throw PlatformError("Icon resource " + iconResource_ + " not found");
  }
  tray_ = std::make_unique<platform::TrayIcon>(owner.Handle(), icon);
  tray_->setPopupMenu(this);
  tray_->onDblClick = [this] {
    if (OnDblClick) OnDblClick(this);
  };
  tray_->onBalloonHintClick = [this] {
    if (OnBalloonHintClick) OnBalloonHintClick(this);
  };
  tray_->onMinimizeToTray = [this] {
    if (OnMinimizeToTray) OnMinimizeToTray(this);
  };
}

bool TCoolTrayIcon::ShowBalloonHint(const std::string& Title, const std::string& Text,
                                    platform::BalloonIcon Icon, std::uint8_t TimeoutSeconds) {
  return tray_ && tray_->showBalloonHint(Title, Text, Icon, TimeoutSeconds);
}

void TCoolTrayIcon::ShowMainWindow() {
  if (tray_) tray_->showMainWindow();
}

void TCoolTrayIcon::popup(int x, int y) {
  if (PopupMenu) PopupMenu->Popup(x, y);
}

}  // namespace platform
