// Temperature check and alerts: the check timer's tick, the hibernation countdown, the e-mail
// test of the preferences page, and the shutdown request.
#include "app/Alerts.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "app/Log.h"
#include "app/MailSettings.h"
#include "app/Main_Unit.h"
#include "drive/drive_queries.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Mail.h"
#include "platform/Power.h"
#include "platform/Sound.h"
#include "platform/portable/Conversions.h"
#include "platform/portable/Paths.h"
#include "platform/portable/Text.h"

namespace {

constexpr char kAlertSubject[] = "Ombrelis Alert!";
constexpr char kBodyLead[] = "The current temperature is: ";
// Limit for the whole SMTP session of one e-mail, in milliseconds.
constexpr std::uint32_t kMailTimeoutMs = 1000;
constexpr std::uint8_t kCountdownSeconds = 60;
constexpr char kDegreesCelsius[] =
    "\xB0"
    "C";

// Blanks and control characters count as empty around an address.
bool IsBlankText(const std::string& text) {
  return trimBlanksAndControls(text).empty();
}

// One e-mail through the mail library; its result and reply text are not used.
void SendAlertMail(const std::string& recipient, const std::string& body) {
  char* reply = nullptr;
  Mail().sendMail(&reply, kAlertSender, recipient.c_str(), 0, 0, kAlertSubject, body.c_str(), 0,
                  kMailTimeoutMs);
  Mail().freeText(reply);
}

constexpr char kHibernated[] = "Ombrelis was Hibernated";

}  // namespace

void EnableShutdownPrivilege() {
  IPower& power = Power();
  // Only the NT family has token privileges.
  if (!power.isNtPlatform()) return;
  ProcessToken token(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY);
  if (!token.valid()) return;
  TOKEN_PRIVILEGES wanted{};
  if (!power.lookupPrivilegeValue(nullptr, "SeShutdownPrivilege", &wanted.Privileges[0].Luid))
    return;
  wanted.PrivilegeCount = 1;
  wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  TOKEN_PRIVILEGES previous{};
  DWORD previousLength = 0;
  power.adjustTokenPrivileges(token.get(), false, &wanted, sizeof previous, &previous,
                              &previousLength);
}

bool ShutdownWindows(std::uint32_t ExitFlags) {
  EnableShutdownPrivilege();
  return Power().exitWindowsEx(ExitFlags, 0);
}

void TOmbrelis_Form::CheckTemp_TimerTimer(TObject*) {
  // Stopped for the whole tick, so that checks never nest in the question's message loop.
  CheckTemp_Timer->SetEnabled(false);
  const int rows = HDDs_ListView->ItemCount();
  for (int row = 0; row < rows; ++row) {
    if (!HDDs_ListView->ItemChecked(row)) continue;
    ombrelis::TTempInfo Info{};
    ombrelis::GetTempInfo(driveNumberFromCaption(HDDs_ListView->ItemCaption(row)), Info);
    // Signed: a drive without a temperature (-9999) never passes the limit.
    if (!(Info.Temperature > MaxTemp)) continue;

    if (EmailNotification && !IsBlankText(EmailAddr)) {
      AddLog("SEND email to : " + EmailAddr);
      SendAlertMail(EmailAddr, kBodyLead + std::to_string(Info.Temperature));
    }

    // A relative path is taken from the folder the program started in, whatever a file dialog
    // did to the current folder. Quoted, so that blanks in the path stay part of it rather
    // than act as MCI words.
    const std::string sound = resolvePath(startFolder, SoundPath);
    if (PlaySound && FileSystem().exists(sound))
      Sound().mciExecute(("Play \"" + sound + "\"").c_str());

    if (PopupNotification) {
      AddLog("Temperature is over maximum: " + std::to_string(Info.Temperature) + " > " +
             std::to_string(MaxTemp));
      HibernateCountdown = kCountdownSeconds;
      // A cancelled question earlier in this tick restarted the check; this one holds it again.
      CheckTemp_Timer->SetEnabled(false);
      if (Hibernation) Hibernate_Timer->SetEnabled(true);
      Dialogs().SetForegroundWindow(Handle());
      Dialogs().SetForegroundWindow(Application().Handle());
      int answer = Dialogs().ShowMessageBox(Handle(), "Would you like to HIBERNATE ?", "Warning",
                                            MB_OKCANCEL);
      if (answer == IDOK) {
        AddLog("HIBERNATE the system");
        // The countdown, when it runs, goes on: it hibernates if the shutdown does not happen.
        ShutdownWindows(EWX_SHUTDOWN | EWX_FORCE);
      } else {
        // The user has seen the warning: alert again only above this drive's temperature.
        MaxTemp = static_cast<std::uint8_t>(Info.Temperature);
        CheckTemp_Timer->SetEnabled(true);
        Hibernate_Timer->SetEnabled(false);
        SetCaption("Ombrelis");
        AddLog("USER cancelled the HIBERNATE action !");
        AddLog("CHANGED the alert temperature to: " + std::to_string(MaxTemp) + "\xB0");
        Temp = std::to_string(MaxTemp);
        CritTemp_Edit->SetText(Temp);
      }
    }
  }
  CheckTemp_Timer->SetEnabled(true);
}

void TOmbrelis_Form::Hibernate_TimerTimer(TObject*) {
  --HibernateCountdown;
  SetCaption("Hibernate on " + std::to_string(HibernateCountdown) + "s");
  if (HibernateCountdown != 0) return;
  // Its own two lines, not AddLog's: the event entry carries no date and time.
  AddLogPageLine(kHibernated);
  WriteEventLogEntry(kHibernated);
  Hibernate_Timer->SetEnabled(false);
  Power().setSuspendState(true, true, false);
}

void TOmbrelis_Form::MailTest_ButtonClick(TObject*) {
  if (IsBlankText(EmailAddr)) return;
  // Drive 0 whether or not the strip shows it.
  ombrelis::TTempInfo Info{};
  ombrelis::GetTempInfo(0, Info);
  std::string temperature = Info.Temperature == ombrelis::kNoTemperature
                                ? std::string("N/A")
                                : std::to_string(Info.Temperature) + kDegreesCelsius;
  SendAlertMail(EmailAddr, kBodyLead + temperature);
  ShowMessage("The Alert! Message was sent to: " + EmailAddr);
}
