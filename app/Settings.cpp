// Settings file: "config.xml" in the folder the program started in, read once by FormCreate and
// written at a close. A start-up that did not read it in full never loses what it holds.
#include <windows.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Log.h"
#include "app/Main_Unit.h"
#include "platform/CodePage.h"
#include "platform/DecimalSeparator.h"
#include "platform/ErrorDisplay.h"
#include "platform/FileSystem.h"
#include "platform/SystemText.h"
#include "platform/portable/Conversions.h"
#include "platform/portable/Paths.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/Text.h"
#include "platform/portable/TextDigest.h"
#include "platform/portable/XmlDocument.h"

using platform::IFileSystem;
using platform::PlatformError;
using platform::Seam;
using platform::TCheckBox;
using platform::TEdit;
using platform::XmlDocument;
using platform::XmlElement;
using platform::XmlLeafDocument;

namespace {

constexpr wchar_t kSettingsFile[] = L"config.xml";
constexpr char kRootName[] = "Ombrelis";
// Where a stored file that start-up did not read goes before a close writes a new one.
constexpr wchar_t kUnreadSuffix[] = L".unread";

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

// A failure of the read, naming the file and what stopped it (the problem in plain ASCII).
PlatformError unreadable(const std::wstring& path, const std::string& problem) {
  return PlatformError(L"Cannot read file \"" + Seam<IFileSystem>::get().fullPath(path) + L"\". " +
                       platform::widenedAscii(problem));
}

// The memory ran out while the file was opened, read or written: said in plain words.
PlatformError outOfMemory(const wchar_t* what, const std::wstring& path) {
  return PlatformError(std::wstring(what) + L" \"" + Seam<IFileSystem>::get().fullPath(path) +
                       L"\". " + platform::systemErrorWideText(ERROR_NOT_ENOUGH_MEMORY));
}

// The file into the document; a file too large for the memory is reported as a file that
// cannot be read, in plain words.
void loadDocument(XmlDocument& document, const std::wstring& path) {
  try {
    document.loadFromFile(path, Seam<IFileSystem>::get());
  } catch (const std::bad_alloc&) {
    throw outOfMemory(L"Cannot open file", path);
  }
}

// The settings file as the writer makes it from the fields. Its pieces refer to the fields
// themselves, so that a text of any length is written and compared without a copy; a field
// changed after it was made may leave them dangling.
XmlLeafDocument settingsDocument(TOmbrelis_Form& form) {
  XmlLeafDocument document(kRootName);
  for (const SettingKey& k : kSettingKeys) {
    const std::string_view value =
        k.option ? std::string_view(form.*k.option ? "-1" : "0") : std::string_view(form.*k.text);
    form.WriteSetting(document, k.key, value);
  }
  return document;
}

// How many names beside the settings file the close tries for a stored file it keeps.
constexpr int kUnreadNames = 1000;

// Moves the settings file whole to the first of ".unread", ".unread2", ... that nothing holds
// yet, file or folder; gives the name it took.
std::wstring moveToUnreadName(IFileSystem& files, const std::wstring& path) {
  std::wstring name;
  std::wstring reason;
  for (int n = 1; n <= kUnreadNames; ++n) {
    name = path + kUnreadSuffix + (n == 1 ? std::wstring() : std::to_wstring(n));
    const IFileSystem::MoveOutcome outcome = files.moveToNewName(path, name, reason);
    if (outcome == IFileSystem::MoveOutcome::moved) return name;
    if (outcome == IFileSystem::MoveOutcome::failed) break;
  }
  throw PlatformError(L"Cannot move file \"" + path + L"\" to \"" + name + L"\". " + reason);
}

}  // namespace

void TOmbrelis_Form::LoadSettings() {
  const std::wstring path = SettingsFilePath();
  try {
    try {
      // Every field first; a key without a value takes what its control shows. The document
      // holds a copy of every stored text: it goes as soon as the fields have them.
      {
        XmlDocument document;
        if (Seam<IFileSystem>::get().exists(path)) loadDocument(document, path);
        const char decimalSeparator = platform::systemDecimalSeparator();
        for (const SettingKey& k : kSettingKeys) {
          std::optional<std::string> value = ReadSetting(document, k.key);
          if (k.option) {
            // A message box ends its text at a NUL byte, which would show a part of the value
            // that may look valid.
            if (value && value->find('\0') != std::string::npos)
              throw unreadable(path,
                               std::string("The stored ") + k.key + " value holds a NUL byte");
            this->*k.option =
                value ? platform::strToBool(*value, decimalSeparator) : (this->*k.box)->Checked();
          } else {
            this->*k.text = value ? std::move(*value) : (this->*k.edit)->Text();
          }
        }
      }
      // Then the controls: a real change runs the control's handler, as the user's action would.
      for (const SettingKey& k : kSettingKeys) {
        if (k.option) {
          (this->*k.box)->SetChecked(this->*k.option);
          continue;
        }
        TEdit& edit = *(this->*k.edit);
        const std::string text = this->*k.text;  // the change handler assigns the field
        // A text the edit cannot take whole would be replaced by what the edit shows at the
        // next close: the read fails instead, and the stored file is kept. An edit cannot hold
        // a NUL byte (it ends its text there), and it refuses a text too long for its memory.
        auto refused = [&](const std::string& problem) {
          return unreadable(path, std::string("The stored ") + k.key + problem);
        };
        if (text.find('\0') != std::string::npos)
          throw refused(" text holds a NUL byte, which its field cannot show");
        const std::string shown = edit.Text();
        try {
          edit.SetText(text);
        } catch (const std::bad_alloc&) {
          // The edit may hold the text that the program could not take back from it: it shows
          // what it showed before, so that the page and the fields agree.
          edit.SetText(shown);
          throw;
        }
        if (edit.Text() != text) {
          throw refused(" text of " + std::to_string(text.size()) +
                        " characters does not fit in its field");
        }
      }
      MaxTemp = static_cast<std::uint8_t>(platform::strToIntDef(Temp, 0));
    } catch (...) {
      KeepUnreadSettings();
      throw;
    }
  } catch (const std::bad_alloc&) {
    throw outOfMemory(L"Cannot read file", path);
  }
  unreadSettingsDigest.reset();
}

void TOmbrelis_Form::KeepUnreadSettings() {
  // The page is what the user sees and changes: the fields take it as it stands, also for the
  // keys read before a failure, so that a close writes what the page shows. The alert limit
  // stays as the failure left it. A text is copied only where it differs from its field.
  for (const SettingKey& k : kSettingKeys) {
    if (k.option) {
      this->*k.option = (this->*k.box)->Checked();
    } else if (this->*k.text != (this->*k.edit)->Text()) {
      this->*k.text = (this->*k.edit)->Text();
    }
  }
  // Only a change from here on rewrites the stored file.
  unreadSettingsDigest = SettingsFileDigest();
}

std::optional<std::string> TOmbrelis_Form::ReadSetting(const XmlElement& Root,
                                                       const std::string& Key) {
  if (const XmlElement* element = Root.findChild(Key)) return element->text();
  return std::nullopt;
}

std::wstring TOmbrelis_Form::SettingsFilePath() const {
  return platform::resolvePath(startFolder, kSettingsFile);
}

std::string TOmbrelis_Form::SettingsFileText() {
  const XmlLeafDocument document = settingsDocument(*this);
  std::string text;
  for (const std::string_view piece : document.pieces()) text += piece;
  return text;
}

platform::TextDigest TOmbrelis_Form::SettingsFileDigest() {
  const XmlLeafDocument document = settingsDocument(*this);
  platform::TextDigest digest;
  for (const std::string_view piece : document.pieces()) digest.add(piece);
  return digest;
}

void TOmbrelis_Form::SaveSettings() {
  const std::wstring path = SettingsFilePath();
  IFileSystem& files = Seam<IFileSystem>::get();
  // Neither the comparison nor the write holds the file's text whole or copies a field: the
  // close needs no more memory for a text of any length than for a short one, so every text
  // that start-up read, the close can write back.
  try {
    if (unreadSettingsDigest) {
      // Nothing was read in full and nothing changed since: the stored file stays as it is.
      if (SettingsFileDigest() == *unreadSettingsDigest) return;
      // A change to keep: the stored file first goes whole to a name of its own.
      if (files.exists(path)) {
        const std::wstring full = files.fullPath(path);
        // A read-only settings file is never replaced, so it is not moved aside either: the
        // close refuses as it does for any read-only settings file.
        if (files.readOnly(full)) {
          throw PlatformError(L"Cannot create file \"" + full + L"\". " +
                              platform::systemErrorWideText(ERROR_ACCESS_DENIED));
        }
        const std::wstring unread = moveToUnreadName(files, full);
        // The log's texts are in the code page, which may lack letters of the start folder's
        // name: the line names the kept file within that folder (config.xml's name and a
        // suffix of ASCII letters and digits, which every code page holds), the box its whole
        // path.
        AddLog("KEPT the settings not read at start as: " +
               *platform::codePageFromWide(platform::fileNameOf(unread)));
        // The log page goes with the window: the user is told where the stored file went.
        platform::ShowMessage(L"The settings file \"" + full +
                              L"\" was not read in full at start. So that nothing in it is "
                              L"lost, it is kept as \"" +
                              unread + L"\" before your changed settings are saved.");
      }
      unreadSettingsDigest.reset();  // the file holds nothing but what this run writes from now on
    }
    // Made after the message box, whose message loop may run a handler that changes a field.
    const XmlLeafDocument document = settingsDocument(*this);
    platform::writeWholeFile(files, path, document.pieces());
  } catch (const std::bad_alloc&) {
    throw outOfMemory(L"Cannot create file", path);
  }
}

void TOmbrelis_Form::WriteSetting(XmlLeafDocument& Root, std::string_view Key,
                                  std::string_view Value) {
  Root.appendLeaf(Key, Value);
}

void TOmbrelis_Form::FormCloseQuery(TObject*, bool&) {
  // A failure to write ends this handler with its message, and the window stays open.
  SaveSettings();
}
