// Settings file: "config.xml" in the current directory, read once by FormCreate and written at
// every close.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Main_Unit.h"
#include "platform/DecimalSeparator.h"
#include "platform/FileSystem.h"
#include "platform/portable/Conversions.h"
#include "platform/portable/XmlDocument.h"

namespace {

constexpr char kSettingsFile[] = "config.xml";
constexpr char kRootName[] = "Ombrelis";

// One stored preference: an option (its flag and check box) or a text (its field and edit).
struct SettingKey {
  const char* key;
  bool TOmbrelis_Form::*option;
  TCheckBox* TOmbrelis_Form::*box;
  std::string TOmbrelis_Form::*text;
  TEdit* TOmbrelis_Form::*edit;
};

using F = TOmbrelis_Form;

constexpr SettingKey optionKey(const char* key, bool F::*flag, TCheckBox* F::*box) {
  return {key, flag, box, nullptr, nullptr};
}

constexpr SettingKey textKey(const char* key, std::string F::*field, TEdit* F::*edit) {
  return {key, nullptr, nullptr, field, edit};
}

// The keys in the order in which they are written, read and applied to the controls.
const SettingKey kSettingKeys[] = {
    optionKey("AutoRun", &F::AutoRun, &F::AutoRun_CheckBox),
    optionKey("LogEvents", &F::LogEvents, &F::LogEvents_CheckBox),
    optionKey("SystemLog", &F::SystemLog, &F::SystemLogEvents_CheckBox),
    optionKey("DiskStatus", &F::DiskStatus, &F::DiskStatus_CheckBox),
    optionKey("Hibernation", &F::Hibernation, &F::Hibernate_CheckBox),
    optionKey("TempWarn", &F::TempWarn, &F::TempWarn_CheckBox),
    textKey("Temp", &F::Temp, &F::CritTemp_Edit),
    optionKey("PopupNotification", &F::PopupNotification, &F::PopupNotify_CheckBox),
    optionKey("EmailNotification", &F::EmailNotification, &F::EmailNotify_CheckBox),
    textKey("EmailAddr", &F::EmailAddr, &F::Email_Edit),
    optionKey("PlaySound", &F::PlaySound, &F::SndFile_CheckBox),
    textKey("SoundPath", &F::SoundPath, &F::SoundPath_Edit),
};

}  // namespace

void TOmbrelis_Form::LoadSettings() {
  XmlDocument document;
  if (FileSystem().exists(kSettingsFile)) document.loadFromFile(kSettingsFile, FileSystem());

  // Every field first; a key without a value takes what its control shows.
  const char decimalSeparator = SystemDecimalSeparator();
  for (const SettingKey& k : kSettingKeys) {
    const std::optional<std::string> value = ReadSetting(document, k.key);
    if (k.option) {
      this->*k.option = value ? strToBool(*value, decimalSeparator) : (this->*k.box)->Checked();
    } else {
      this->*k.text = value ? *value : (this->*k.edit)->Text();
    }
  }
  // Then the controls: a real change runs the control's handler, as the user's action would.
  for (const SettingKey& k : kSettingKeys) {
    if (k.option) {
      (this->*k.box)->SetChecked(this->*k.option);
    } else {
      const std::string text = this->*k.text;  // the change handler assigns the field
      (this->*k.edit)->SetText(text);
    }
  }
  MaxTemp = static_cast<std::uint8_t>(strToIntDef(Temp, 0));
}

std::optional<std::string> TOmbrelis_Form::ReadSetting(const XmlElement& Root,
                                                       const std::string& Key) {
  if (const XmlElement* element = Root.findChild(Key)) return element->text();
  return std::nullopt;
}

void TOmbrelis_Form::SaveSettings() {
  XmlDocument document;
  document.setName(kRootName);
  for (const SettingKey& k : kSettingKeys) {
    WriteSetting(document, k.key, k.option ? (this->*k.option ? "-1" : "0") : this->*k.text);
  }
  document.saveToFile(kSettingsFile, FileSystem());
}

void TOmbrelis_Form::WriteSetting(XmlElement& Root, const std::string& Key,
                                  const std::string& Value) {
  auto element = std::make_unique<XmlElement>();
  element->setName(Key);
  element->setText(Value);
  Root.appendChild(std::move(element));
}

void TOmbrelis_Form::FormCloseQuery(TObject*, bool&) {
  // A failure to write ends this handler with its message, and the window stays open.
  SaveSettings();
}
