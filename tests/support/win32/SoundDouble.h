// Test double of the sound seam: installs itself for its lifetime, plays nothing and keeps
// every MCI command string it is given, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/Sound.h"

class SoundDouble final : public platform::ISound {
 public:
  SoundDouble() : previous_(platform::Seam<platform::ISound>::install(this)) {}
  ~SoundDouble() override { platform::Seam<platform::ISound>::install(previous_); }
  SoundDouble(const SoundDouble&) = delete;
  SoundDouble& operator=(const SoundDouble&) = delete;

  std::vector<std::string> commands;
  bool result = true;  // what mciExecute answers

  bool mciExecute(const char* command) override {
    commands.emplace_back(command ? command : "");
    return result;
  }

 private:
  platform::ISound* previous_;
};
