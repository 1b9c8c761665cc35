/*
 * Wraps a static text control that reports clicks. With AutoSize on, each caption, font or
 * AutoSize change measures the caption as one line and resizes the control to fit it.
 */
#include "platform/controls/Label.h"

#include "platform/ErrorDisplay.h"
#include "platform/Graphics.h"
#include "platform/Handles.h"

namespace platform {

TControl::CreateParams TLabel::Params() const {
  return {"STATIC", WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0};
}

void TLabel::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  FitCaption();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitCaption();
}

void TLabel::FitCaption() {
  if (!autoSize_) return;
  std::string text = Caption();
  RECT r{0, 0, 0, 0};
  {
    WindowDc dc(Handle());
    SelectedObject font(dc.get(), FontHandle());
    // With DT_CALCRECT nothing is drawn: r grows from empty to the text's extent in the selected
    // font, with right as its width and bottom as its line height.
    DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE);
  }
  // The inner braces end dc and font before the resize.
  SetSize(r.right, r.bottom);
}

void TLabel::Command(WORD code) {
  if (code == STN_CLICKED && OnClick) guarded([&] { OnClick(this); });
}

HBRUSH TLabel::CtlColor(HDC dc) {
  SetTextColor(dc, colorToRgb(Font().Color));
  // Transparent mode draws the glyphs without a box behind them, over the face-coloured brush
  // returned below.
  SetBkMode(dc, TRANSPARENT);
  return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT TLabel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = TControl::WndProc(msg, wParam, lParam);
  if (msg == WM_SETFONT) FitCaption();  // a new font gives the caption another size
  return result;
}

}  // namespace platform
