#include "platform/controls/Edit.h"

#include <string>
#include <utility>

#include "platform/ErrorDisplay.h"

namespace platform {

TControl::CreateParams TEdit::Params() const {
  return {"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0};
}

void TEdit::CreateWnd() {
  text_ = windowText(Handle());
}

void TEdit::SetText(const std::string& text) {
  // Set from code, the change handler runs here rather than from the edit's own notification,
  // so that an error in it reaches the caller.
  settingText_ = true;
  SetWindowTextA(Handle(), text.c_str());
  settingText_ = false;
  std::string now = windowText(Handle());
  if (now == text_) return;
  text_ = std::move(now);
  if (OnChange) OnChange(this);
}

void TEdit::Command(WORD code) {
  if (code != EN_CHANGE || settingText_) return;
  std::string now = windowText(Handle());
  if (now == text_) return;
  text_ = std::move(now);
  if (OnChange) guarded([&] { OnChange(this); });
}

void TEdit::DoExit() {
  if (OnExit) guarded([&] { OnExit(this); });
}

}  // namespace platform
