#pragma once
// A multi-line, read-only text.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/controls/Control.h"

namespace platform {

// A multi-line, read-only text (the log page, the read-me text). Appending a line costs the
// line, and there is no limit on the length of the text.
class TMemo : public TControl {
 public:
  enum class ScrollBars { None, Vertical };
  // Lines wrap at the width either way.
  void SetScrollBars(ScrollBars scrollBars);

  std::string Text() const { return text_; }
  void SetText(const std::string& text);  // lines separated by CR LF
  std::vector<std::string> Lines() const;
  int LineCount() const;
  // Adds the line and CR LF at the end. The text has it at once; the window shows the lines
  // appended since the last message at the next one (or when its text is read), so a burst
  // of lines reaches the edit control as one insertion.
  void Append(const std::string& line);
  void Clear();
  std::string Caption() const override { return Text(); }
  void SetCaption(const std::string& caption) override { SetText(caption); }

 protected:
  CreateParams Params() const override;
  void CreateWnd() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  HBRUSH CtlColor(HDC dc) override;

 private:
  void ShowAppended();
  std::string text_;      // the whole text, as the window shows it once ShowAppended ran
  std::string appended_;  // the end of text_ that the window does not show yet
  bool showPosted_ = false;
  ScrollBars scrollBars_ = ScrollBars::None;
};

}  // namespace platform
