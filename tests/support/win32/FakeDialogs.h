#pragma once
// A test double for the dialog seam: records every message box and file dialog and answers
// with what the test scripted, so that no box ever waits for a person.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

class FakeDialogs : public platform::IDialogs {
 public:
  struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT flags;
  };

  std::vector<Box> boxes;
  std::vector<platform::FileDialogRequest> fileDialogs;
  // The answers of the next boxes, in order; IDOK once they are used up.
  std::deque<int> boxAnswers;
  // The file the next file dialogs choose, in order; cancelled once they are used up.
  std::deque<std::string> chosenFiles;
  // Runs while a box is "open" (for example to pump messages as the real nested loop does).
  std::function<void(const Box&)> whileBoxOpen;

  FakeDialogs() { previous_ = platform::Seam<platform::IDialogs>::install(this); }
  ~FakeDialogs() override { platform::Seam<platform::IDialogs>::install(previous_); }
  FakeDialogs(const FakeDialogs&) = delete;
  FakeDialogs& operator=(const FakeDialogs&) = delete;

  int showMessageBox(HWND owner, const std::string& text, const std::string& caption,
                     UINT flags) override {
    boxes.push_back({owner, text, caption, flags});
    if (whileBoxOpen) whileBoxOpen(boxes.back());
    if (boxAnswers.empty()) return IDOK;
    int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
  }

  bool runFileDialog(platform::FileDialogRequest& request) override {
    fileDialogs.push_back(request);
    if (chosenFiles.empty()) return false;
    request.fileName = chosenFiles.front();
    chosenFiles.pop_front();
    return true;
  }

 private:
  platform::IDialogs* previous_ = nullptr;
};
