#include "platform/controls/Menus.h"

#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "platform/Handles.h"
#include "platform/portable/PlatformError.h"

namespace platform {

void TMenuItem::Click() {
  if (OnClick) guarded([&] { OnClick(this); });
}

void TPopupMenu::Popup(int x, int y) {
  UniqueMenu menu(CreatePopupMenu());
  if (!menu) throw PlatformError("Cannot make the menu " + Name);
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->IsSeparator())
      AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(menu.get(), MF_STRING, i + 1, items_[i]->Caption.c_str());
  }
  // The main window owns the menu while it shows, else (hidden in the tray) the application's.
  HWND form = Application().MainFormHandle();
  HWND owner = form && IsWindowVisible(form) ? form : Application().Handle();
  // The owner must be in front, or the menu does not close when the user clicks elsewhere.
  SetForegroundWindow(owner);
  int chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
  PostMessageA(owner, WM_NULL, 0, 0);
  menu.reset();
  if (chosen > 0 && chosen <= static_cast<int>(items_.size())) items_[chosen - 1]->Click();
}

}  // namespace platform
