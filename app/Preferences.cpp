// Preferences page: each handler keeps its state field in step with its control and logs the
// change; the autorun box also switches the Run value, the temperature-warning box the check
// timer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/Autorun.h"
#include "app/Log.h"
#include "app/Main_Unit.h"
#include "platform/CodePage.h"
#include "platform/ErrorDisplay.h"
#include "platform/portable/Conversions.h"
#include "platform/portable/Text.h"

namespace {

// An option's line follows its own new state only.
void logOption(bool ticked, const char* what) {
  AddLog(std::string(ticked ? "ENABLED " : "DISABLE ") + what);
}

}  // namespace

void TOmbrelis_Form::AutoRun_CheckBoxClick(TObject*) {
  const bool ticked = AutoRun_CheckBox->Checked();
  if (ticked) {
    EnableAutoRun();
  } else {
    DisableAutoRun();
  }
  AutoRun = ticked;
}

void TOmbrelis_Form::LogEvents_CheckBoxClick(TObject*) {
  LogEvents = LogEvents_CheckBox->Checked();
  logOption(LogEvents, "Log Events");
}

void TOmbrelis_Form::SystemLogEvents_CheckBoxClick(TObject*) {
  SystemLog = SystemLogEvents_CheckBox->Checked();
}

void TOmbrelis_Form::DiskStatus_CheckBoxClick(TObject*) {
  DiskStatus = DiskStatus_CheckBox->Checked();
  logOption(DiskStatus, "disk status");
}

void TOmbrelis_Form::Hibernate_CheckBoxClick(TObject*) {
  Hibernation = Hibernate_CheckBox->Checked();
  logOption(Hibernation, "hibernation");
}

void TOmbrelis_Form::TempWarn_CheckBoxClick(TObject*) {
  TempWarn = TempWarn_CheckBox->Checked();
  CheckTemp_Timer->SetEnabled(TempWarn);
  logOption(TempWarn, "temperature warning");
}

void TOmbrelis_Form::PopupNotify_CheckBoxClick(TObject*) {
  PopupNotification = PopupNotify_CheckBox->Checked();
  logOption(PopupNotification, "popup notification");
}

void TOmbrelis_Form::EmailNotify_CheckBoxClick(TObject*) {
  EmailNotification = EmailNotify_CheckBox->Checked();
  logOption(EmailNotification, "email notification");
}

void TOmbrelis_Form::SndFile_CheckBoxClick(TObject*) {
  PlaySound = SndFile_CheckBox->Checked();
  logOption(PlaySound, "play sound");
}

// The texts follow their edits as typed: untrimmed, unchecked, unlogged.
void TOmbrelis_Form::CritTemp_EditChange(TObject*) {
  Temp = CritTemp_Edit->Text();
}

void TOmbrelis_Form::Email_EditChange(TObject*) {
  EmailAddr = Email_Edit->Text();
}

void TOmbrelis_Form::SoundPath_EditChange(TObject*) {
  SoundPath = SoundPath_Edit->Text();
}

void TOmbrelis_Form::CritTemp_EditExit(TObject*) {
  const std::string text = CritTemp_Edit->Text();
  const std::string_view limit = platform::trimBlanksAndControls(text);
  if (limit.empty()) return;
  const std::int32_t value = platform::strToIntDef(limit, -1);
  if (value < 0 || value > 100) {
    platform::ShowMessage("Error! Temp Warning must be in [0..100]");
    CritTemp_Edit->SetFocus();
    return;
  }
  MaxTemp = static_cast<std::uint8_t>(value);
  AddLog("CHANGED max temperature: " + std::to_string(value) + "\xB0");
}

void TOmbrelis_Form::Email_EditExit(TObject*) {
  AddLog("CHANGED email address to: " + EmailAddr);
}

void TOmbrelis_Form::SoundPath_EditExit(TObject*) {
  AddLog("CHANGED sound file to: " + SoundPath);
}

void TOmbrelis_Form::SndBrowse_ButtonClick(TObject*) {
  if (!OpenDialog1->Execute()) return;
  // The sound path is a text of the code page, as the settings file stores it: a file whose
  // path has a letter the code page lacks could only be stored as another path. The user is
  // told, and the field keeps what it held.
  const std::optional<std::string> path = platform::codePageFromWide(OpenDialog1->FileName);
  if (!path) {
    platform::ShowMessage(L"The sound file \"" + OpenDialog1->FileName +
                          L"\" cannot be used: its path holds characters that the settings "
                          L"file cannot store in this system's code page. The sound file "
                          L"stays as it was. Choose a file whose folders and name use other "
                          L"characters, or copy the file to such a folder.");
    return;
  }
  // Setting the edit runs its change handler, so SoundPath follows; no line until the user
  // next leaves the field.
  SoundPath_Edit->SetText(*path);
}
