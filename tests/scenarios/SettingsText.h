/*
 * Builds the settings file's text from the stored values, so a start can be given a file and a
 * close's output compared with it. The struct's defaults stand for every option unticked, a limit
 * of 50, no e-mail address and the sound file alert.wav.
 */
#pragma once
// The settings file's text as the program writes it, for preparing a start and for comparing
// what a close wrote.
#include <string>

namespace scenario {

struct StoredSettings {
  bool AutoRun = false;
  bool LogEvents = false;
  bool SystemLog = false;
  bool DiskStatus = false;
  bool Hibernation = false;
  bool TempWarn = false;
  std::string Temp = "50";
  bool PopupNotification = false;
  bool EmailNotification = false;
  std::string EmailAddr;
  bool PlaySound = false;
  std::string SoundPath = "alert.wav";
};

inline std::string SettingsText(const StoredSettings& s) {
  // A ticked option is written as -1 and an unticked one as 0.
  auto option = [](const char* key, bool on) {
    return std::string("\r\n  <") + key + ">" + (on ? "-1" : "0") + "</" + key + ">";
  };
  auto text = [](const char* key, const std::string& value) {
    // An empty value becomes a self-closing element, so an empty EmailAddr gives "<EmailAddr/>".
    if (value.empty()) return std::string("\r\n  <") + key + "/>";
    return std::string("\r\n  <") + key + ">" + value + "</" + key + ">";
  };
  // Each element goes on its own CR LF line, indented two spaces, in this fixed order.
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Ombrelis>" +
         option("AutoRun", s.AutoRun) + option("LogEvents", s.LogEvents) +
         option("SystemLog", s.SystemLog) + option("DiskStatus", s.DiskStatus) +
         option("Hibernation", s.Hibernation) + option("TempWarn", s.TempWarn) +
         text("Temp", s.Temp) + option("PopupNotification", s.PopupNotification) +
         option("EmailNotification", s.EmailNotification) + text("EmailAddr", s.EmailAddr) +
         option("PlaySound", s.PlaySound) + text("SoundPath", s.SoundPath) + "\r\n</Ombrelis>";
}

}  // namespace scenario
