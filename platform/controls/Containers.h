#pragma once
// Plain containers: a panel and a group box.
#include <windows.h>

#include <string>

#include "platform/controls/Control.h"

namespace platform {

// A plain container without bevel or caption.
class TPanel : public TControl {
 protected:
  CreateParams Params() const override;
};

class TGroupBox : public TControl {
 protected:
  CreateParams Params() const override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace platform
