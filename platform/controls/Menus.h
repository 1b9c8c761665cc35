#pragma once
// Popup menus and their items.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/controls/Component.h"

namespace platform {

class TMenuItem : public TComponent {
 public:
  std::string Caption;  // "-" makes a separator line
  TNotifyEvent OnClick;
  bool IsSeparator() const { return Caption == "-"; }
  void Click();
};

class TPopupMenu : public TComponent {
 public:
  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }
  // Opens the menu at the screen point and runs the chosen item's OnClick.
  void Popup(int x, int y);

 private:
  std::vector<TMenuItem*> items_;
};

}  // namespace platform
