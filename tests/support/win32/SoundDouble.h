// Test double of the sound seam: installs itself for its lifetime, plays nothing and keeps
// every MCI command string it is given, in order.
#pragma once

#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "platform/Sound.h"

class SoundDouble final : public platform::ISound {
 public:
  std::vector<std::string> commands;
  bool result = true;  // what mciExecute answers

  bool mciExecute(const char* command) override {
    commands.emplace_back(command ? command : "");
    return result;
  }

 private:
  ScopedSeam<platform::ISound> installed_{*this};
};
