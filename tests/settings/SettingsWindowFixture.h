#pragma once
// The main window in a scratch folder that is the current directory, for the settings file and
// Preferences page suites: every handler run of the page is recorded, and the fields, controls,
// log lines and the autorun value can be read back compactly.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DefaultSettingsFile.h"
#include "TestFiles.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/portable/PlatformError.h"
#include "win32/MainWindowFixture.h"

inline const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n";
inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

inline std::string settingsFile(const std::string& keys) {
  return kDeclaration + "<Ombrelis>" + keys + "</Ombrelis>";
}

// The autorun value as the registry holds it: its type and data (with the ending zero byte).
struct RunValue {
  DWORD type = 0;
  std::string data;
};

inline std::optional<RunValue> readRunValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  RunValue value;
  DWORD size = 0;
  std::optional<RunValue> result;
  if (RegQueryValueExA(key, "Ombrelis", nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    RegQueryValueExA(key, "Ombrelis", nullptr, &value.type,
                     reinterpret_cast<BYTE*>(value.data.data()), &size);
    result = value;
  }
  RegCloseKey(key);
  return result;
}

inline void setRunValue(const std::string& data) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, "Ombrelis", 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                 static_cast<DWORD>(data.size() + 1));
  RegCloseKey(key);
}

inline void deleteRunValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    RegDeleteValueA(key, "Ombrelis");
    RegCloseKey(key);
  }
}

inline std::string expectedRunData() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return "\"" + std::string(path) + "\"" + std::string(1, '\0');
}

// The main window in a scratch folder that is the current directory, with every handler run
// of the Preferences page recorded by its control's name.
class SettingsWindow : public MainWindowFixture {
 protected:
  void SetUp() override {
    deleteRunValue();
    MainWindowFixture::SetUp();
    for (platform::TCheckBox* box : boxes()) record(box->Name, box->OnClick);
    for (platform::TEdit* edit : edits()) record(edit->Name, edit->OnChange);
  }

  void TearDown() override {
    MainWindowFixture::TearDown();
    deleteRunValue();
  }

  std::vector<platform::TCheckBox*> boxes() {
    TOmbrelis_Form& f = form();
    return {f.AutoRun_CheckBox,     f.LogEvents_CheckBox,   f.SystemLogEvents_CheckBox,
            f.DiskStatus_CheckBox,  f.Hibernate_CheckBox,   f.TempWarn_CheckBox,
            f.PopupNotify_CheckBox, f.EmailNotify_CheckBox, f.SndFile_CheckBox};
  }
  std::vector<platform::TEdit*> edits() {
    return {form().CritTemp_Edit, form().Email_Edit, form().SoundPath_Edit};
  }

  // The twelve fields in table order, then MaxTemp and whether the check timer runs.
  std::string fields() {
    const TOmbrelis_Form& f = form();
    auto b = [](bool v) { return v ? "1 " : "0 "; };
    return std::string(b(f.AutoRun)) + b(f.LogEvents) + b(f.SystemLog) + b(f.DiskStatus) +
           b(f.Hibernation) + b(f.TempWarn) + "[" + f.Temp + "] " + b(f.PopupNotification) +
           b(f.EmailNotification) + "[" + f.EmailAddr + "] " + b(f.PlaySound) + "[" + f.SoundPath +
           "] " + std::to_string(f.MaxTemp) + (f.CheckTemp_Timer->Enabled() ? " timer" : "");
  }

  // The controls in the same order: ticked boxes and the edits' texts.
  std::string controls() {
    const TOmbrelis_Form& f = form();
    auto b = [](platform::TCheckBox* box) { return box->Checked() ? "1 " : "0 "; };
    return std::string(b(f.AutoRun_CheckBox)) + b(f.LogEvents_CheckBox) +
           b(f.SystemLogEvents_CheckBox) + b(f.DiskStatus_CheckBox) + b(f.Hibernate_CheckBox) +
           b(f.TempWarn_CheckBox) + "[" + f.CritTemp_Edit->Text() + "] " +
           b(f.PopupNotify_CheckBox) + b(f.EmailNotify_CheckBox) + "[" + f.Email_Edit->Text() +
           "] " + b(f.SndFile_CheckBox) + "[" + f.SoundPath_Edit->Text() + "]";
  }

  // The messages of the log page's lines (what follows the line's " * ").
  std::vector<std::string> logged() {
    std::vector<std::string> messages;
    for (const std::string& line : form().Log_Memo->Lines()) {
      if (line.empty()) continue;
      const std::size_t star = line.find(" * ");
      messages.push_back(star == std::string::npos ? line : line.substr(star + 3));
    }
    return messages;
  }

  std::string loadError() {
    try {
      form().LoadSettings();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  // Gives the limit field the focus, types the text, and leaves for a check box (which has
  // no exit handler of its own).
  void leaveLimitWith(const std::string& text) {
    form().CritTemp_Edit->SetFocus();
    form().CritTemp_Edit->SetText(text);
    form().LogEvents_CheckBox->SetFocus();
    Pump();
  }

  void closeWindow() {
    SendMessageA(form().Handle(), WM_CLOSE, 0, 0);
    Pump();
  }

  ScratchFolder folder{"settings window"};
  CurrentFolder inFolder{folder.path()};
  std::vector<std::string> runs;

 private:
  template <class Event>
  void record(const std::string& name, Event& event) {
    Event original = event;
    event = [this, name, original](platform::TObject* sender) {
      runs.push_back(name);
      if (original) original(sender);
    };
  }
};

inline const std::string kLayoutControls = "0 0 0 0 0 0 [50] 0 0 [] 0 [alert.wav]";
inline const std::string kDefaultFields = "0 0 0 0 0 0 [50] 0 0 [] 0 [alert.wav] 50";
