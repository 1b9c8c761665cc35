#include "platform/controls/Memo.h"

#include <string>
#include <vector>

#include "platform/Graphics.h"

namespace platform {

TControl::CreateParams TMemo::Params() const {
  DWORD style = WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
  if (scrollBars_ == ScrollBars::Vertical) style |= WS_VSCROLL;
  // The client edge frames the text and the scroll bar together; the visual styles draw it
  // as a flat line.
  return {"EDIT", style, WS_EX_CLIENTEDGE};
}

void TMemo::CreateWnd() {
  // Lift the edit control's default text limit, so that no line is ever dropped.
  SendMessageA(Handle(), EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
}

// Posted to a memo to show the lines appended to it (WM_APP: no system control uses it).
constexpr UINT kShowAppendedMessage = WM_APP + 0x4D;

void TMemo::SetText(const std::string& text) {
  text_ = text;
  appended_.clear();
  SetWindowTextA(Handle(), text.c_str());
}

std::vector<std::string> TMemo::Lines() const {
  const std::string& text = text_;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

int TMemo::LineCount() const {
  return static_cast<int>(Lines().size());
}

void TMemo::Append(const std::string& line) {
  // The edit control's own cost of an insertion grows with the lines it holds (under Wine it
  // walks them all, several times), so lines logged in one go are inserted together.
  text_ += line;
  text_ += "\r\n";
  appended_ += line;
  appended_ += "\r\n";
  if (!showPosted_ && Handle()) showPosted_ = PostMessageA(Handle(), kShowAppendedMessage, 0, 0);
}

void TMemo::ShowAppended() {
  showPosted_ = false;
  if (appended_.empty() || !Handle()) return;
  // A position past the end puts the caret at the end without measuring the text, which
  // would cost the whole text (GetWindowTextLengthA converts all of it).
  std::string lines;
  lines.swap(appended_);
  SendMessageA(Handle(), EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
  SendMessageA(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.c_str()));
}

void TMemo::Clear() {
  SetText("");
}

LRESULT TMemo::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kShowAppendedMessage:
      ShowAppended();
      return 0;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // Whoever reads the window's text sees every line.
      ShowAppended();
      break;
    default:
      break;
  }
  return TControl::WndProc(msg, wParam, lParam);
}

HBRUSH TMemo::CtlColor(HDC dc) {
  // Read-only text shows on the window colour, as an editable one would.
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, colorToRgb(Font().Color));
  return GetSysColorBrush(COLOR_WINDOW);
}

void TMemo::SetScrollBars(ScrollBars scrollBars) {
  scrollBars_ = scrollBars;
  // The scroll bar is a style that only takes effect when the window is made.
  if (Handle()) RecreateWnd();
}

}  // namespace platform
