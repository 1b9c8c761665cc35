#include "platform/controls/Label.h"

#include "platform/ErrorDisplay.h"
#include "platform/Handles.h"
#include "platform/controls/Form.h"
#include "platform/controls/SettingValues.h"

using platform::ToBool;

TControl::CreateParams TLabel::Params() const {
  return {"STATIC", WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0};
}

void TLabel::CreateWnd() {
  FitCaption();
}

void TLabel::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  FitCaption();
}

void TLabel::FitCaption() {
  if (!AutoSize) return;
  std::string text = Caption();
  RECT r{0, 0, 0, 0};
  {
    platform::WindowDc dc(Handle());
    platform::SelectedObject font(dc.get(), FontHandle());
    DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE);
  }
  SetSize(r.right, r.bottom);
}

void TLabel::Command(WORD code) {
  if (code == STN_CLICKED && OnClick) Guarded([&] { OnClick(this); });
}

HBRUSH TLabel::CtlColor(HDC dc) {
  SetTextColor(dc, ColorToRGB(Font().Color));
  SetBkMode(dc, TRANSPARENT);
  return GetSysColorBrush(COLOR_BTNFACE);
}

void TLabel::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "AutoSize")
    AutoSize = ToBool(value);
  else
    TControl::SetProperty(key, value, owner);
  FitCaption();
}
