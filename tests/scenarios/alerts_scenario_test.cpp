// A drive heating up past the limit: the alert e-mail through the real mail library to an SMTP
// sink, the sound command, the question; Cancel raises the limit, which the next start reads
// back; in that second run the countdown runs out while the question is open and the PC is
// asked to hibernate.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Launcher.h"
#include "ProgramRun.h"
#include "SettingsText.h"
#include "TestFiles.h"
#include "platform/FileSystem.h"
#include "win32/SmtpSink.h"

using platform::currentFolder;

namespace scenario {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string CaptionOfWindow() {
  char text[256] = {};
  GetWindowTextA(ProgramRun::Form().Handle(), text, sizeof text);
  return text;
}

// The log messages after the start line.
std::vector<std::string> MessagesSinceStart() {
  std::vector<std::string> all = ProgramRun::LogMessages();
  std::vector<std::string> after;
  bool started = false;
  for (const std::string& message : all) {
    if (started) after.push_back(message);
    started |= message == "Ombrelis Started !";
  }
  return after;
}

StoredSettings AlertSettings(const std::string& limit) {
  StoredSettings s;
  s.Hibernation = true;
  s.TempWarn = true;
  s.Temp = limit;
  s.PopupNotification = true;
  s.EmailNotification = true;
  s.EmailAddr = "ops@example.org";
  s.PlaySound = true;
  s.SoundPath = "alert.wav";
  return s;
}

// --- the program's runs ---------------------------------------------------------------------

TEST(ProgramRun, HeatingDriveRaisesAlerts) {
  ProgramRun run;
  run.drives.add(0, DriveAt(0, 38));
  run.drives.add(1, DriveAt(1, 41));
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    EXPECT_EQ(f.MaxTemp, 45);
    // Both drives below the limit: a check raises nothing.
    ProgramRun::Tick(f.CheckTemp_Timer);
    EXPECT_THAT(MessagesSinceStart(), IsEmpty());
    EXPECT_THAT(run.dialogs.boxes, IsEmpty());
    EXPECT_THAT(run.sound.commands, IsEmpty());
  });
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    run.drives.drive(1) = DriveAt(1, 52);
    // The user waits three seconds of the countdown, then answers Cancel.
    run.dialogs.boxAnswers.push_back({IDCANCEL, [&] {
                                        for (int i = 0; i < 3; ++i)
                                          ProgramRun::Tick(f.Hibernate_Timer);
                                        EXPECT_EQ(CaptionOfWindow(), "Hibernate on 57s");
                                        EXPECT_FALSE(f.CheckTemp_Timer->Enabled());
                                      }});
    ProgramRun::Tick(f.CheckTemp_Timer);
  });
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    ASSERT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_EQ(run.dialogs.boxes[0].text, "Would you like to HIBERNATE ?");
    EXPECT_EQ(run.dialogs.boxes[0].caption, "Warning");
    EXPECT_EQ(run.dialogs.boxes[0].flags, static_cast<UINT>(MB_OKCANCEL));
    // The relative path from the folder the program started in.
    EXPECT_THAT(run.sound.commands,
                ElementsAre("Play \"" + codePageText(currentFolder()) + "\\alert.wav\""));
    EXPECT_THAT(MessagesSinceStart(), ElementsAre("SEND email to : ops@example.org",
                                                  "Temperature is over maximum: 52 > 45",
                                                  "USER cancelled the HIBERNATE action !",
                                                  "CHANGED the alert temperature to: 52\xB0"));
    EXPECT_EQ(f.MaxTemp, 52);
    EXPECT_EQ(f.CritTemp_Edit->Text(), "52");
    EXPECT_EQ(CaptionOfWindow(), "Ombrelis");
    EXPECT_FALSE(f.Hibernate_Timer->Enabled());
    EXPECT_TRUE(f.CheckTemp_Timer->Enabled());
    EXPECT_THAT(run.power.calls, IsEmpty());
    // At the raised limit the drive raises nothing more.
    ProgramRun::Tick(f.CheckTemp_Timer);
    EXPECT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_EQ(run.sound.commands.size(), 1u);
    ProgramRun::Close();
  });
  run.Run();
}

TEST(ProgramRun, CountdownRunsOut) {
  ProgramRun run;
  run.drives.add(0, DriveAt(0, 38));
  run.drives.add(1, DriveAt(1, 52));
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    EXPECT_EQ(f.MaxTemp, 52);
    EXPECT_EQ(f.CritTemp_Edit->Text(), "52");
    ProgramRun::Tick(f.CheckTemp_Timer);
    EXPECT_THAT(run.dialogs.boxes, IsEmpty());
  });
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    run.drives.drive(1) = DriveAt(1, 55);
    // The question stays open while the sixty seconds of the countdown run out.
    run.dialogs.boxAnswers.push_back(
        {IDCANCEL, [&] {
           for (int i = 0; i < 59; ++i) ProgramRun::Tick(f.Hibernate_Timer);
           EXPECT_EQ(CaptionOfWindow(), "Hibernate on 1s");
           EXPECT_THAT(run.power.calls, IsEmpty());
           ProgramRun::Tick(f.Hibernate_Timer);
           EXPECT_EQ(CaptionOfWindow(), "Hibernate on 0s");
           EXPECT_THAT(run.power.calls, ElementsAre("SetSuspendState(TRUE, TRUE, FALSE)"));
           EXPECT_FALSE(f.Hibernate_Timer->Enabled());
           EXPECT_EQ(ProgramRun::LogMessages().back(), "Ombrelis was Hibernated");
           ASSERT_FALSE(run.eventLog.entryTexts().empty());
           EXPECT_EQ(run.eventLog.entryTexts().back(), "Ombrelis was Hibernated");
         }});
    ProgramRun::Tick(f.CheckTemp_Timer);
  });
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    EXPECT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_THAT(
        MessagesSinceStart(),
        ElementsAre("SEND email to : ops@example.org", "Temperature is over maximum: 55 > 52",
                    "Ombrelis was Hibernated", "USER cancelled the HIBERNATE action !",
                    "CHANGED the alert temperature to: 55\xB0"));
    EXPECT_EQ(f.MaxTemp, 55);
    EXPECT_EQ(CaptionOfWindow(), "Ombrelis");
    ProgramRun::Close();
  });
  run.Run();
}

// No relay listens where the mail library's settings point: the alert mail and the test mail
// are tried, and both say they were not sent, with the library's reason.
TEST(ProgramRun, MailThatCannotGoOutIsReported) {
  ProgramRun run;
  run.drives.add(0, DriveAt(0, 60));
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    ProgramRun::Tick(f.CheckTemp_Timer);
    std::vector<std::string> logged = MessagesSinceStart();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "SEND email to : ops@example.org");
    EXPECT_THAT(logged[1],
                ::testing::MatchesRegex("FAILED to send email to : ops@example.org "
                                        "\\(cannot reach relay 127\\.0\\.0\\.1:\\d+\\)"));

    f.MailTest_Button->Click();
    ASSERT_EQ(run.dialogs.boxes.size(), 1u);
    EXPECT_THAT(run.dialogs.boxes[0].text,
                ::testing::MatchesRegex("The Alert! Message was not sent to: ops@example.org\r\n"
                                        "cannot reach relay 127\\.0\\.0\\.1:\\d+"));
    ProgramRun::Close();
  });
  run.Run();
}

// --- the scenario ---------------------------------------------------------------------------

TEST(Scenario, HotDriveMailsSoundsAsksAndTheCountdownHibernates) {
  SmtpSink sink;
  PointMailRelayAt(sink.port());
  ScratchFolder folder("scenario");
  writeFileBytes(folder.file("config.xml"), SettingsText(AlertSettings("45")));
  writeFileBytes(folder.file("alert.wav"), "RIFF");

  ASSERT_EQ(RunProgram("HeatingDriveRaisesAlerts", folder), 0);
  // Cancel raised the limit, and the close kept it.
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText(AlertSettings("52")));

  ASSERT_EQ(RunProgram("CountdownRunsOut", folder), 0);
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText(AlertSettings("55")));

  sink.finish();
  ASSERT_EQ(sink.sessions.size(), 2u);
  const char* bodies[] = {"The current temperature is: 52", "The current temperature is: 55"};
  for (std::size_t i = 0; i < 2; ++i) {
    const SmtpSink::Session& mail = sink.sessions[i];
    EXPECT_THAT(mail.commands, ::testing::Contains("RCPT TO:<ops@example.org>"));
    EXPECT_EQ(SmtpHeaderOf(mail.data, "Subject"), "Ombrelis Alert!");
    EXPECT_EQ(SmtpHeaderOf(mail.data, "To"), "ops@example.org");
    EXPECT_EQ(SmtpBodyOf(mail.data), bodies[i]);
  }
}

TEST(Scenario, MailThatCannotGoOutIsReported) {
  // A port on 127.0.0.1 that nobody listens on.
  int port = 0;
  {
    SmtpSink sink;
    port = sink.port();
  }
  PointMailRelayAt(port);
  ScratchFolder folder("scenario");
  StoredSettings settings;
  settings.TempWarn = true;
  settings.Temp = "50";
  settings.EmailNotification = true;
  settings.EmailAddr = "ops@example.org";
  writeFileBytes(folder.file("config.xml"), SettingsText(settings));

  EXPECT_EQ(RunProgram("MailThatCannotGoOutIsReported", folder), 0);
}

}  // namespace
}  // namespace scenario
