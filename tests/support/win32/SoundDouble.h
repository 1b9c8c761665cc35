// Test double of the sound seam: installs itself for its lifetime, plays nothing and keeps
// every MCI command string it is given, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/Sound.h"

class SoundDouble final : public ISound {
 public:
  SoundDouble() : previous_(InstallSound(this)) {}
  ~SoundDouble() override { InstallSound(previous_); }
  SoundDouble(const SoundDouble&) = delete;
  SoundDouble& operator=(const SoundDouble&) = delete;

  std::vector<std::string> commands;
  bool result = true;  // what mciExecute answers

  bool mciExecute(const char* command) override {
    commands.emplace_back(command ? command : "");
    return result;
  }

 private:
  ISound* previous_;
};
