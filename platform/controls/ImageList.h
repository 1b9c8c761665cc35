#pragma once
// A list of small pictures of one size.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "platform/Handles.h"
#include "platform/controls/Component.h"

namespace platform {

class TImageList : public TComponent {
 public:
  TImageList() = default;
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;
  int Width = 16;
  int Height = 16;
  // Fills the list from a strip bitmap; magenta is see-through.
  void LoadStrip(const std::string& resourceName);
  HIMAGELIST Handle() const { return handle_.get(); }
  int Count() const;

 private:
  UniqueImageList handle_;
};

}  // namespace platform
