#pragma once
// A list of small pictures of one size.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "platform/controls/Component.h"

class TImageList : public TComponent {
 public:
  TImageList() = default;
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;
  ~TImageList() override;
  int Width = 16;
  int Height = 16;
  // Fills the list from a strip bitmap; magenta is see-through.
  void LoadStrip(const std::string& resourceName);
  HIMAGELIST Handle() const { return handle_; }
  int Count() const;

 private:
  HIMAGELIST handle_ = nullptr;
};
