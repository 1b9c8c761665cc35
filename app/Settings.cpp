// Settings file: "config.xml" in the folder the program started in, read once by FormCreate and
// written at a close. A start-up that did not read it in full never loses what it holds.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "app/Log.h"
#include "app/Main_Unit.h"
#include "platform/DecimalSeparator.h"
#include "platform/FileSystem.h"
#include "platform/portable/Conversions.h"
#include "platform/portable/Paths.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/XmlDocument.h"

using platform::IFileSystem;
using platform::PlatformError;
using platform::Seam;
using platform::TCheckBox;
using platform::TEdit;
using platform::XmlDocument;
using platform::XmlElement;

namespace {

constexpr char kSettingsFile[] = "config.xml";
constexpr char kRootName[] = "Ombrelis";
// Where a stored file that start-up did not read goes before a close writes a new one.
constexpr char kUnreadSuffix[] = ".unread";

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

// The file into the document; a file too large for the memory is reported as a file that
// cannot be read, in plain words.
void loadDocument(XmlDocument& document, const std::string& path) {
  try {
    document.loadFromFile(path, Seam<IFileSystem>::get());
  } catch (const std::bad_alloc&) {
    throw PlatformError("Cannot open file \"" + Seam<IFileSystem>::get().fullPath(path) + "\". " +
                        platform::systemErrorText(ERROR_NOT_ENOUGH_MEMORY));
  }
}

// A name beside the settings file that holds no file yet.
std::string freeUnreadName(const std::string& path) {
  std::string name = path + kUnreadSuffix;
  for (int n = 2; Seam<IFileSystem>::get().exists(name); ++n)
    name = path + kUnreadSuffix + std::to_string(n);
  return name;
}

}  // namespace

void TOmbrelis_Form::LoadSettings() {
  try {
    XmlDocument document;
    const std::string path = SettingsFilePath();
    if (Seam<IFileSystem>::get().exists(path)) loadDocument(document, path);

    // Every field first; a key without a value takes what its control shows.
    const char decimalSeparator = platform::systemDecimalSeparator();
    for (const SettingKey& k : kSettingKeys) {
      const std::optional<std::string> value = ReadSetting(document, k.key);
      if (k.option) {
        this->*k.option =
            value ? platform::strToBool(*value, decimalSeparator) : (this->*k.box)->Checked();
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
        // The edit may hold less than it was given (it ends a text at a NUL byte): the field
        // follows what the edit shows, so that the limit is the number shown.
        this->*k.text = (this->*k.edit)->Text();
      }
    }
    MaxTemp = static_cast<std::uint8_t>(platform::strToIntDef(Temp, 0));
  } catch (...) {
    // What a close would write now is what the read left; only a later change rewrites the
    // stored file.
    unreadSettingsText = SettingsFileText();
    throw;
  }
  unreadSettingsText.reset();
}

std::optional<std::string> TOmbrelis_Form::ReadSetting(const XmlElement& Root,
                                                       const std::string& Key) {
  if (const XmlElement* element = Root.findChild(Key)) return element->text();
  return std::nullopt;
}

std::string TOmbrelis_Form::SettingsFilePath() const {
  return platform::resolvePath(startFolder, kSettingsFile);
}

std::string TOmbrelis_Form::SettingsFileText() {
  XmlDocument document;
  document.setName(kRootName);
  for (const SettingKey& k : kSettingKeys) {
    WriteSetting(document, k.key, k.option ? (this->*k.option ? "-1" : "0") : this->*k.text);
  }
  return document.saveToText();
}

void TOmbrelis_Form::SaveSettings() {
  const std::string text = SettingsFileText();
  const std::string path = SettingsFilePath();
  IFileSystem& files = Seam<IFileSystem>::get();
  if (unreadSettingsText) {
    // Nothing was read in full and nothing changed since: the stored file stays as it is.
    if (text == *unreadSettingsText) return;
    // A change to keep: the stored file first goes whole to a name of its own.
    if (files.exists(path)) {
      const std::string full = files.fullPath(path);
      const std::string unread = freeUnreadName(full);
      std::string reason;
      if (!files.replace(full, unread, reason))
        throw PlatformError("Cannot create file \"" + unread + "\". " + reason);
      AddLog("KEPT the settings not read at start as: " + unread);
    }
    unreadSettingsText.reset();  // the file holds nothing but what this run writes from now on
  }
  platform::writeWholeFile(files, path, text);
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
