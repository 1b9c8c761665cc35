// Test double of the sound seam: installs itself for its lifetime, plays nothing and keeps
// every MCI command string it is given, in order: in UTF-16 as given, and in the code page
// (with '?' where it lacks a letter) for comparing with the program's own texts.
#pragma once

#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "ShownText.h"
#include "platform/Sound.h"

class SoundDouble final : public platform::ISound {
 public:
  std::vector<std::string> commands;
  std::vector<std::wstring> wideCommands;
  bool result = true;  // what mciExecute answers

  bool mciExecute(const std::wstring& command) override {
    wideCommands.push_back(command);
    commands.push_back(shownInCodePage(command));
    return result;
  }

 private:
  ScopedSeam<platform::ISound> installed_{*this};
};
