#pragma once
// The test double of the dialog seam, installed for its lifetime: it records every message box,
// file dialog and foreground call, and answers as the test scripted the user, so that no box
// ever waits for a person.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ScopedSeam.h"
#include "ShownText.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"

class FakeDialogs final : public platform::IDialogs {
 public:
  // A box as the user saw it: its texts in UTF-16, and in the code page for the tests that
  // compare the program's own texts (with '?' where the code page lacks a letter).
  struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT flags;
    std::wstring wideText;
  };

  // The user's answer to a box: the button, and what happens while the box is open (the real
  // box runs a nested message loop, in which the program's timers keep ticking). Not explicit,
  // so that `boxAnswers = {IDOK, IDCANCEL}` scripts buttons alone.
  struct BoxAnswer {
    BoxAnswer(int button, std::function<void()> whileOpen = nullptr)
        : button(button), whileOpen(std::move(whileOpen)) {}
    int button;
    std::function<void()> whileOpen;
  };

  // The user's answer to a file dialog: the chosen file's full path ("" for Cancel), and the
  // folder the user went to in the dialog ("" for none), which the real dialog makes the
  // process's current folder whether a file is then chosen or not. `{}` is a Cancel, `{file}`
  // a file chosen where the dialog opened.
  struct FileAnswer {
    FileAnswer(std::wstring file = L"", std::wstring folder = L"")
        : file(std::move(file)), folder(std::move(folder)) {}
    // Paths in the code page, for folders whose names it spells.
    FileAnswer(const std::string& file, const std::string& folder = "")
        : FileAnswer(platform::wideFromCodePage(file), platform::wideFromCodePage(folder)) {}
    FileAnswer(const char* file) : FileAnswer(std::string(file)) {}
    std::wstring file;
    std::wstring folder;
  };

  std::vector<Box> boxes;
  std::vector<platform::FileDialogRequest> fileDialogs;
  std::vector<HWND> foreground;  // the windows brought to the front, in order
  // The answers to the next boxes, in order; a box that comes when they are used up is closed
  // with OK (the only button of a message box).
  std::deque<BoxAnswer> boxAnswers;
  // The answers to the next file dialogs, in order; a file dialog that comes when they are used
  // up fails the test, and is cancelled.
  std::deque<FileAnswer> fileAnswers;

  int showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                     UINT flags) override {
    boxes.push_back({owner, shownInCodePage(text), shownInCodePage(caption), flags, text});
    if (boxAnswers.empty()) return IDOK;
    BoxAnswer answer = std::move(boxAnswers.front());
    boxAnswers.pop_front();
    if (answer.whileOpen) answer.whileOpen();
    return answer.button;
  }

  bool runFileDialog(platform::FileDialogRequest& request) override {
    fileDialogs.push_back(request);
    if (fileAnswers.empty()) {
      ADD_FAILURE() << "a file dialog the test did not script (\"" << request.filter << "\")";
      return false;
    }
    const FileAnswer answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    if (!answer.folder.empty()) {
      EXPECT_TRUE(SetCurrentDirectoryW(answer.folder.c_str())) << shownInCodePage(answer.folder);
    }
    if (answer.file.empty()) return false;
    request.fileName = answer.file;
    return true;
  }

  bool setForegroundWindow(HWND window) override {
    foreground.push_back(window);
    return true;
  }

 private:
  ScopedSeam<platform::IDialogs> installed_{*this};
};
