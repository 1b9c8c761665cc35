#pragma once
// What tests read from the controls' windows themselves, or do to them as the user would, where
// the program needs no member that does it: the tabs a page control shows, a row's picture and
// selection in a list, the form's scroll position and icon, and a component found by its name.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/controls/Form.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PageControl.h"

namespace control_windows {

// The captions of the tabs the page control shows, in order.
inline std::vector<std::string> tabCaptions(const platform::TPageControl& pages) {
  std::vector<std::string> captions;
  int count = static_cast<int>(SendMessageA(pages.Handle(), TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char buffer[256] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof(buffer);
    SendMessageA(pages.Handle(), TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    captions.push_back(buffer);
  }
  return captions;
}

// Every row of the list as texts: its caption, then each of its sub-items.
inline std::vector<std::vector<std::string>> listRows(const platform::TListView& list) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < list.ItemCount(); ++r) {
    std::vector<std::string> row{list.ItemCaption(r)};
    for (int s = 0; s < list.SubItemCount(r); ++s) row.push_back(list.SubItem(r, s));
    rows.push_back(row);
  }
  return rows;
}

// The picture of the row in the list's small images.
inline int itemImageIndex(const platform::TListView& list, int row) {
  LVITEMA item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  SendMessageA(list.Handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return item.iImage;
}

// Selects the row, or takes its selection away, as a click in the list does.
inline void selectItem(const platform::TListView& list, int row, bool selected) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  SendMessageA(list.Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// How far the form's contents are scrolled.
inline POINT scrollPosition(const platform::TForm& form) {
  return {GetScrollPos(form.Handle(), SB_HORZ), GetScrollPos(form.Handle(), SB_VERT)};
}

// The icon of the form's caption and taskbar button.
inline HICON formIcon(const platform::TForm& form) {
  return reinterpret_cast<HICON>(SendMessageA(form.Handle(), WM_GETICON, ICON_BIG, 0));
}

// The form's component of that name and kind, or nullptr.
template <class T>
T* findComponent(const platform::TForm& form, const std::string& name) {
  for (const auto& component : form.Components())
    if (component->Name == name) return dynamic_cast<T*>(component.get());
  return nullptr;
}

}  // namespace control_windows
