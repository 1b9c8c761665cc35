/*
 * Makes system BUTTON windows for check boxes and push buttons, and turns the BN_CLICKED codes
 * that the parent's WM_COMMAND hands to Command into OnClick events. The check box keeps its
 * ticked state in checked_, so a click or SetChecked raises OnClick only on a change.
 */
#include "platform/controls/Buttons.h"

#include <commctrl.h>

#include <utility>

#include "platform/ErrorDisplay.h"
#include "platform/Graphics.h"
#include "platform/portable/PlatformError.h"

namespace platform {

TControl::CreateParams TCheckBox::Params() const {
  return {"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // Set from code, the handler runs inside the caller: an error in it ends the caller too
  // (the settings reader stops at the option whose handler failed).
  if (OnClick) OnClick(this);
}

void TCheckBox::Command(WORD code) {
  if (code != BN_CLICKED) return;
  // BS_AUTOCHECKBOX has already flipped the box by the time BN_CLICKED arrives, so the window's
  // state is the new one.
  bool now = SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (now == checked_) return;
  checked_ = now;
  if (OnClick) guarded([&] { OnClick(this); });
}

TControl::CreateParams TButton::Params() const {
  return {"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0};
}

void TButton::Click() {
  if (OnClick) guarded([&] { OnClick(this); });
}

void TButton::Command(WORD code) {
  if (code == BN_CLICKED) Click();
}

void TButton::SetGlyph(const std::string& resourceName) {
  TBitmap bmp;
  bmp.LoadFromResourceName(resourceName);
  // The list is as large as the bitmap and holds one masked image, so pixels of the bitmap's
  // transparent colour show the button face.
  UniqueImageList list(ImageList_Create(bmp.Width(), bmp.Height(), ILC_COLOR24 | ILC_MASK, 1, 0));
  if (!list) throw PlatformError("Cannot make the picture of button " + Name);
  ImageList_AddMasked(list.get(), bmp.Handle(), bmp.TransparentColor());
  BUTTON_IMAGELIST info{};
  info.himl = list.get();
  info.margin = {2, 0, 2, 0};
  info.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
  SendMessageA(Handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&info));
  // The button uses the list without owning it, so glyph_ keeps it alive; a previous glyph's list
  // is freed only after the new one is set.
  glyph_ = std::move(list);
}

}  // namespace platform
