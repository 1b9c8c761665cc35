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
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/ErrorDisplay.h"
#include "platform/FileSystem.h"
#include "platform/Mail.h"
#include "platform/Power.h"
#include "platform/Sound.h"
#include "platform/portable/Conversions.h"
#include "platform/portable/Paths.h"
#include "platform/portable/Text.h"

using platform::IDialogs;
using platform::IPower;
using platform::Seam;
using platform::ShowMessage;

namespace {

constexpr char kAlertSubject[] = "Ombrelis Alert!";
constexpr char kBodyLead[] = "The current temperature is: ";
// The least time granted to one e-mail, in milliseconds; the mail library's settings file sets
// its actual bound.
constexpr std::uint32_t kMailTimeoutMs = 1000;
constexpr std::uint8_t kCountdownSeconds = 60;
constexpr char kDegreesCelsius[] =
    "\xB0"
    "C";

// What became of one e-mail: sent, or not and why (the mail library's text).
struct MailOutcome {
  bool sent = false;
  std::string reason;
};

// One e-mail through the mail library; the text it leaves in argument 1 goes back to it.
MailOutcome sendAlertMail(const std::string& recipient, const std::string& body) {
  char* reply = nullptr;
  std::int32_t result =
      Seam<platform::IMail>::get().sendMail(&reply, app::kAlertSender, recipient.c_str(), 0, 0,
                                            kAlertSubject, body.c_str(), 0, kMailTimeoutMs);
  MailOutcome outcome{result == 1, reply ? std::string(reply) : std::string()};
  Seam<platform::IMail>::get().freeText(reply);
  if (outcome.reason.empty()) outcome.reason = "the mail library gave no reason";
  return outcome;
}

// A reason on one log line: a relay's reply may span several; each break becomes one blank.
std::string onOneLine(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += platform::isBlankOrControl(text[i]) ? ' ' : text[i];
  }
  return line;
}

constexpr char kHibernated[] = "Ombrelis was Hibernated";

}  // namespace

void EnableShutdownPrivilege() {
  IPower& power = Seam<IPower>::get();
  // Only the NT family has token privileges.
  if (!power.isNtPlatform()) return;
  platform::ProcessToken token(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY);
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
  return Seam<IPower>::get().exitWindowsEx(ExitFlags, 0);
}

void TOmbrelis_Form::CheckTemp_TimerTimer(TObject*) {
  // Stopped for the whole tick, so that checks never nest in the question's message loop.
  CheckTemp_Timer->SetEnabled(false);
  const int rows = HDDs_ListView->ItemCount();
  for (int row = 0; row < rows; ++row) {
    if (!HDDs_ListView->ItemChecked(row)) continue;
    ombrelis::TTempInfo Info{};
    ombrelis::GetTempInfo(platform::driveNumberFromCaption(HDDs_ListView->ItemCaption(row)), Info);
    // Signed: a drive without a temperature (-9999) never passes the limit.
    if (!(Info.Temperature > MaxTemp)) continue;

    // Blanks and control characters count as empty around an address.
    if (EmailNotification && !platform::trimBlanksAndControls(EmailAddr).empty()) {
      AddLog("SEND email to : " + EmailAddr);
      MailOutcome mail = sendAlertMail(EmailAddr, kBodyLead + std::to_string(Info.Temperature));
      if (!mail.sent)
        AddLog("FAILED to send email to : " + EmailAddr + " (" + onOneLine(mail.reason) + ")");
    }

    // A relative path is taken from the folder the program started in, whatever a file dialog
    // did to the current folder; that folder may have any name, so the command is UTF-16.
    // Quoted, so that blanks in the path stay part of it rather than act as MCI words.
    if (PlaySound) {
      const std::wstring sound =
          platform::resolvePath(startFolder, platform::wideFromCodePage(SoundPath));
      if (Seam<platform::IFileSystem>::get().exists(sound))
        Seam<platform::ISound>::get().mciExecute(L"Play \"" + sound + L"\"");
    }

    if (PopupNotification) {
      AddLog("Temperature is over maximum: " + std::to_string(Info.Temperature) + " > " +
             std::to_string(MaxTemp));
      HibernateCountdown = kCountdownSeconds;
      // A cancelled question earlier in this tick restarted the check; this one holds it again.
      CheckTemp_Timer->SetEnabled(false);
      if (Hibernation) Hibernate_Timer->SetEnabled(true);
      Seam<IDialogs>::get().setForegroundWindow(Handle());
      Seam<IDialogs>::get().setForegroundWindow(platform::Application().Handle());
      int answer = Seam<IDialogs>::get().showMessageBox(Handle(), L"Would you like to HIBERNATE ?",
                                                        L"Warning", MB_OKCANCEL);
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
  app::addLogPageLine(kHibernated);
  app::writeEventLogEntry(kHibernated);
  Hibernate_Timer->SetEnabled(false);
  Seam<IPower>::get().setSuspendState(true, true, false);
}

void TOmbrelis_Form::MailTest_ButtonClick(TObject*) {
  if (platform::trimBlanksAndControls(EmailAddr).empty()) return;
  // Drive 0 whether or not the strip shows it.
  ombrelis::TTempInfo Info{};
  ombrelis::GetTempInfo(0, Info);
  std::string temperature = Info.Temperature == ombrelis::kNoTemperature
                                ? std::string("N/A")
                                : std::to_string(Info.Temperature) + kDegreesCelsius;
  MailOutcome mail = sendAlertMail(EmailAddr, kBodyLead + temperature);
  if (mail.sent)
    ShowMessage("The Alert! Message was sent to: " + EmailAddr);
  else
    ShowMessage("The Alert! Message was not sent to: " + EmailAddr + "\r\n" + mail.reason);
}
