// The temperature check on its timer tick: which drives raise alerts, the alerts in order, the
// warning question and its answers, and the check timer held during the tick.
#include <string>
#include <vector>

#include "AlertFixture.h"
#include "app/MailSettings.h"

using app::kAlertSender;
using platform::Application;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture adds nothing; each test adds drives and strip rows, sets the limit, runs CheckTick
// and inspects the doubles for mail, sound, boxes, power and the log.
class TemperatureCheck : public AlertFixture {};

// Every alert on, with a sound file that exists; the question is cancelled.
struct LimitCase {
  const char* name;
  std::uint8_t limit;
  int temperature;  // -9999: the drive reports none
  // Whether one tick should mail, play and ask exactly once; when false nothing at all may happen
  // and MaxTemp keeps the limit.
  bool raises;
};

class TemperatureCheckLimit : public AlertFixture,
                              public ::testing::WithParamInterface<LimitCase> {};

// All three alerts are switched on so one hot reading shows in each of them at once; because the
// question is cancelled, MaxTemp rises to the reading, e.g. 51 over a limit of 50 leaves MaxTemp
// at 51.
TEST_P(TemperatureCheckLimit, RaisesAlertsOnlyAboveTheLimit) {
  const LimitCase& c = GetParam();
  // The -9999 marker picks a drive that reports no temperature rather than a drive reading -9999.
  drives.add(0, c.temperature == -9999 ? DriveWithoutTemperature() : DriveAt(c.temperature));
  AddRow(0);
  SetLimit(c.limit);
  EnableEmail();
  ScratchFolder folder("alerts");
  form().PlaySound = true;
  form().SoundPath = SoundFile(folder, "alert.wav");
  form().PopupNotification = true;
  // Answers are taken from this queue in order, one per question box; one hot row asks one
  // question.
  dialogs.boxAnswers = {IDCANCEL};

  CheckTick();

  if (c.raises) {
    // One mail with the body built from the reading, one sound command and one box.
    EXPECT_EQ(Bodies(), std::vector<std::string>{Body(c.temperature)});
    EXPECT_EQ(sound.commands.size(), 1u);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    // The cancelled question lifts the limit to the hot reading.
    EXPECT_EQ(form().MaxTemp, c.temperature);
  } else {
    EXPECT_THAT(mail.calls(), IsEmpty());
    EXPECT_THAT(sound.commands, IsEmpty());
    EXPECT_THAT(dialogs.boxes, IsEmpty());
    EXPECT_THAT(Logged(), IsEmpty());
    EXPECT_EQ(form().MaxTemp, c.limit);
  }
  // Whatever happened, the check timer is running again when the tick ends.
  EXPECT_TRUE(form().CheckTemp_Timer->Enabled());
}

// The comparison is strict: a reading equal to the limit raises nothing, and 1 over a limit of 0
// does. A drive with no temperature raises nothing even with limit 0, so the -9999 marker is never
// taken as a reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemperatureCheckLimit,
    ::testing::Values(LimitCase{"EqualToTheLimit", 50, 50, false},
                      LimitCase{"OneAboveTheLimit", 50, 51, true},
                      LimitCase{"LimitZeroOneDegree", 0, 1, true},
                      LimitCase{"NoTemperatureUnderLimitZero", 0, -9999, false},
                      LimitCase{"NoTemperatureUnderTheLimit", 50, -9999, false}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// Drive 0 at 90 would raise an alert but its row is unticked; only the ticked row's 60 may alert.
TEST_F(TemperatureCheck, NeverReadsAnUntickedRow) {
  drives.add(0, DriveAt(90));
  drives.add(1, DriveAt(60));
  AddRow(0, /*ticked=*/false);
  AddRow(1);
  SetLimit(50);
  EnableEmail();

  CheckTick();

  // Each request the drive set received: none may name drive 0, so an unticked row is never read
  // at all.
  for (const auto& request : drives.requests())
    EXPECT_NE(request.path, ombrelis::test::EmulatedDriveSet::PathOf(0));
  EXPECT_EQ(Bodies(), std::vector<std::string>{Body(60)});
}

// Rows are added for drive 3, then drive 1; alerts follow the strip's order, not the drive
// numbers, so 61 comes before 72.
TEST_F(TemperatureCheck, HotDrivesAlertOneAfterTheOtherInStripOrder) {
  drives.add(1, DriveAt(72));
  drives.add(3, DriveAt(61));
  AddRow(3);
  AddRow(1);
  SetLimit(50);
  EnableEmail();

  CheckTick();

  EXPECT_EQ(Bodies(), (std::vector<std::string>{Body(61), Body(72)}));
  // One log line for each mail; the line is "SEND email to : " followed by the address as stored.
  EXPECT_THAT(Logged(),
              ElementsAre("SEND email to : ops@example.org", "SEND email to : ops@example.org"));
}

// Nothing is remembered between ticks. With no question asked the limit stays 50, so a drive at 55
// mails and plays again on each of the three ticks.
TEST_F(TemperatureCheck, EmailAndSoundRepeatOnEveryTickWhileHot) {
  drives.add(0, DriveAt(55));
  AddRow(0);
  SetLimit(50);
  EnableEmail();
  ScratchFolder folder("alerts");
  form().PlaySound = true;
  form().SoundPath = SoundFile(folder, "alert.wav");

  CheckTick();
  CheckTick();
  CheckTick();

  EXPECT_EQ(Bodies(), (std::vector<std::string>{Body(55), Body(55), Body(55)}));
  EXPECT_EQ(sound.commands.size(), 3u);
  EXPECT_EQ(Logged().size(), 3u);
}

TEST_F(TemperatureCheck, AsksTheQuestionOwnedByTheWindowWithTheCheckStopped) {
  drives.add(2, DriveAt(58));
  AddRow(2);
  SetLimit(50);
  form().PopupNotification = true;
  form().Hibernation = true;
  bool checkRunning = true;
  bool countdownRunning = false;
  int countdown = 0;
  std::vector<HWND> foregroundBefore;
  // Runs while the question box is open and records what the timers and the countdown are doing at
  // that moment.
  const auto whileOpen = [&] {
    checkRunning = form().CheckTemp_Timer->Enabled();
    countdownRunning = form().Hibernate_Timer->Enabled();
    countdown = form().HibernateCountdown;
    foregroundBefore = dialogs.foreground;
  };
  dialogs.boxAnswers = {{IDCANCEL, whileOpen}};

  CheckTick();

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].owner, form().Handle());
  EXPECT_EQ(dialogs.boxes[0].text, "Would you like to HIBERNATE ?");
  EXPECT_EQ(dialogs.boxes[0].caption, "Warning");
  EXPECT_EQ(dialogs.boxes[0].flags, static_cast<UINT>(MB_OKCANCEL));
  // Before the box opens, the window and then the application are brought to the front; the box
  // itself is owned by the window.
  EXPECT_THAT(foregroundBefore, ElementsAre(form().Handle(), Application().Handle()));
  // While the question is open the temperature check is held, and with hibernation on the
  // countdown runs from 60.
  EXPECT_FALSE(checkRunning);
  EXPECT_TRUE(countdownRunning);
  EXPECT_EQ(countdown, 60);
}

// Cancel, Escape and closing the box all count as "not OK".
class TemperatureCheckCancel : public AlertFixture, public ::testing::WithParamInterface<int> {};

// The parameter is the box's answer. Not OK logs the cancel and sets the limit, Temp and the edit
// field to the reading of 70. Drive 1 at 60 is then not above 70, so it raises nothing, not even a
// mail.
TEST_P(TemperatureCheckCancel, RaisesTheLimitAndACoolerLaterRowRaisesNothing) {
  drives.add(0, DriveAt(70));
  drives.add(1, DriveAt(60));
  AddRow(0);
  AddRow(1);
  SetLimit(50);
  EnableEmail();
  form().PopupNotification = true;
  form().Hibernation = true;
  dialogs.boxAnswers = {GetParam()};

  CheckTick();

  EXPECT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(Bodies(), std::vector<std::string>{Body(70)});
  // The order within one alert: the mail line, the over-maximum line, the cancel, then the new
  // limit with a degree sign.
  EXPECT_THAT(Logged(),
              ElementsAre("SEND email to : ops@example.org", "Temperature is over maximum: 70 > 50",
                          "USER cancelled the HIBERNATE action !",
                          "CHANGED the alert temperature to: 70\xB0"));
  EXPECT_EQ(form().MaxTemp, 70);
  EXPECT_EQ(form().Temp, "70");
  EXPECT_EQ(form().CritTemp_Edit->Text(), "70");
  // A cancel stops the countdown, puts the caption back, restarts the check and makes no power
  // call.
  EXPECT_EQ(form().Caption(), "Ombrelis");
  EXPECT_FALSE(form().Hibernate_Timer->Enabled());
  EXPECT_TRUE(form().CheckTemp_Timer->Enabled());
  EXPECT_THAT(power.calls, IsEmpty());
}

// Two answers count as not OK: IDCANCEL and 0.
INSTANTIATE_TEST_SUITE_P(Answers, TemperatureCheckCancel, ::testing::Values(IDCANCEL, 0));

// The first cancel sets the limit to 60, so 65 is compared with 60, not 50: "65 > 60" asks again
// and the limit ends at 65.
TEST_F(TemperatureCheck, AfterACancelOnlyAHotterLaterRowAsksAgain) {
  drives.add(0, DriveAt(60));
  drives.add(1, DriveAt(65));
  AddRow(0);
  AddRow(1);
  SetLimit(50);
  form().PopupNotification = true;
  std::vector<bool> checkRunning;
  const auto whileOpen = [&] { checkRunning.push_back(form().CheckTemp_Timer->Enabled()); };
  dialogs.boxAnswers = {{IDCANCEL, whileOpen}, {IDCANCEL, whileOpen}};

  CheckTick();

  // Each question stops the check afresh, even after the first cancel had restarted it.
  EXPECT_EQ(dialogs.boxes.size(), 2u);
  // The first cancel restarted the check; the second question holds it again.
  EXPECT_THAT(checkRunning, ElementsAre(false, false));
  EXPECT_THAT(
      Logged(),
      ElementsAre("Temperature is over maximum: 60 > 50", "USER cancelled the HIBERNATE action !",
                  "CHANGED the alert temperature to: 60\xB0",
                  "Temperature is over maximum: 65 > 60", "USER cancelled the HIBERNATE action !",
                  "CHANGED the alert temperature to: 65\xB0"));
  EXPECT_EQ(form().MaxTemp, 65);
  EXPECT_TRUE(form().CheckTemp_Timer->Enabled());
}

// OK leaves the limit at 50, so the second row's 75 asks again, and each OK runs the whole
// shutdown sequence once.
TEST_F(TemperatureCheck, OkShutsDownLeavesTheCountdownRunningAndGoesOnWithTheNextRow) {
  drives.add(0, DriveAt(80));
  drives.add(1, DriveAt(75));
  AddRow(0);
  AddRow(1);
  SetLimit(50);
  form().PopupNotification = true;
  form().Hibernation = true;
  dialogs.boxAnswers = {IDOK, IDOK};

  CheckTick();

  EXPECT_EQ(dialogs.boxes.size(), 2u);
  EXPECT_THAT(Logged(),
              ElementsAre("Temperature is over maximum: 80 > 50", "HIBERNATE the system",
                          "Temperature is over maximum: 75 > 50", "HIBERNATE the system"));
  // The calls of one shutdown in the order the power double records them, in its own text format.
  const char* shutdown[] = {"OpenProcessToken(0x28)",
                            "LookupPrivilegeValueA(null, SeShutdownPrivilege)",
                            "AdjustTokenPrivileges(FALSE, 1 x luid 19 attributes 0x2, 16)",
                            "CloseToken", "ExitWindowsEx(0x5, 0)"};
  std::vector<std::string> twice(std::begin(shutdown), std::end(shutdown));
  twice.insert(twice.end(), std::begin(shutdown), std::end(shutdown));
  // Two OK answers give the same five calls twice, back to back.
  EXPECT_EQ(power.calls, twice);
  // Every token opened during the two shutdowns was closed again.
  EXPECT_EQ(power.openTokens, 0);
  // After OK the countdown keeps running from 60, and no caption is shown yet.
  EXPECT_TRUE(form().Hibernate_Timer->Enabled());
  EXPECT_EQ(form().HibernateCountdown, 60);
  EXPECT_EQ(form().MaxTemp, 50);
  EXPECT_EQ(form().Caption(), "");
  EXPECT_TRUE(form().CheckTemp_Timer->Enabled());
}

// With hibernation off no countdown runs during the question, so the caption stays empty while the
// box is open and afterwards.
TEST_F(TemperatureCheck, WithHibernationOffTheQuestionWaitsWithoutCountdown) {
  drives.add(0, DriveAt(66));
  AddRow(0);
  SetLimit(50);
  form().PopupNotification = true;
  bool countdownRunning = true;
  std::string caption = "?";
  const auto whileOpen = [&] {
    countdownRunning = form().Hibernate_Timer->Enabled();
    caption = form().Caption();
  };
  dialogs.boxAnswers = {{IDOK, whileOpen}};

  CheckTick();

  EXPECT_FALSE(countdownRunning);
  EXPECT_EQ(caption, "");
  EXPECT_FALSE(form().Hibernate_Timer->Enabled());
  EXPECT_EQ(form().Caption(), "");
}

// The first question gets 5 countdown ticks, 60 to 55. The second restarts at 60 and gets 1 tick,
// giving 59; without the restart it would have read 54.
TEST_F(TemperatureCheck, ASecondQuestionRestartsTheCountAtSixty) {
  drives.add(0, DriveAt(80));
  drives.add(1, DriveAt(75));
  AddRow(0);
  AddRow(1);
  SetLimit(50);
  form().PopupNotification = true;
  form().Hibernation = true;
  std::vector<std::string> captions;
  int question = 0;
  const auto whileOpen = [&] {
    // The nested loop of the open question gives the countdown its ticks.
    int ticks = ++question == 1 ? 5 : 1;
    for (int i = 0; i < ticks; ++i) CountdownTick();
    captions.push_back(form().Caption());
  };
  dialogs.boxAnswers = {{IDOK, whileOpen}, {IDOK, whileOpen}};

  CheckTick();

  EXPECT_THAT(captions, ElementsAre("Hibernate on 55s", "Hibernate on 59s"));
  EXPECT_TRUE(form().Hibernate_Timer->Enabled());
}

TEST_F(TemperatureCheck, SendsTheAlertMailWithTheLibrarysArgumentsByPosition) {
  drives.add(0, DriveAt(51));
  AddRow(0);
  SetLimit(50);
  EnableEmail(" ops@example.org\t");

  CheckTick();

  // The fields are compared by position, in the library's order of arguments.
  SendMailCall expected{true, true, kAlertSender,      " ops@example.org\t",
                        0,    0,    "Ombrelis Alert!", "The current temperature is: 51",
                        0,    1000};
  EXPECT_THAT(mail.calls(), ElementsAre(expected));
  EXPECT_EQ(mail.textsOutstanding(), 0);
  EXPECT_THAT(Logged(), ElementsAre("SEND email to :  ops@example.org\t"));
}

// A mail the library did not send gets a line of its own after the sending line, with the
// library's reason on that one line.
TEST_F(TemperatureCheck, FailedAlertMailIsLoggedWithTheReason) {
  struct Case {
    const char* what;
    std::int32_t result;
    std::optional<std::string> reply;
    std::vector<std::string> logged;
  } cases[] = {
      {"sent", 1, "250 queued as 1", {"SEND email to :  ops@example.org"}},
      {"not sent",
       0,
       "time-out waiting for relay",
       {"SEND email to :  ops@example.org",
        "FAILED to send email to :  ops@example.org (time-out waiting for relay)"}},
      {"refused with a reply of two lines",
       0,
       "550-no such user\r\n550 try another",
       {"SEND email to :  ops@example.org",
        "FAILED to send email to :  ops@example.org (550-no such user 550 try another)"}},
      {"not sent, no text",
       0,
       std::nullopt,
       {"SEND email to :  ops@example.org",
        "FAILED to send email to :  ops@example.org (the mail library gave no reason)"}},
  };
  drives.add(0, DriveAt(51));
  AddRow(0);
  SetLimit(50);
  EnableEmail(" ops@example.org");
  // Each case gets a fresh mail double and an empty log, so the lines checked belong to that tick
  // alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mail = SendMailDouble(c.result, c.reply);
    form().Log_Memo->Clear();

    CheckTick();

    EXPECT_EQ(mail.calls().size(), 1u);
    EXPECT_EQ(mail.textsOutstanding(), 0);
    // A reply of two lines is logged on one line, with its CR LF turned into a blank: "550-no such
    // user 550 try another". With no reply, a fixed reason is logged instead.
    EXPECT_EQ(Logged(), c.logged);
    // A failed alert mail only writes to the log; no box appears and the check goes on.
    EXPECT_THAT(dialogs.boxes, IsEmpty());
    EXPECT_TRUE(form().CheckTemp_Timer->Enabled());
  }
}

// Addresses that are empty or hold only blanks, tabs and line breaks send nothing and do not even
// log the SEND line, on each of the three ticks.
TEST_F(TemperatureCheck, BlankAddressSendsAndLogsNothing) {
  drives.add(0, DriveAt(90));
  AddRow(0);
  SetLimit(50);
  for (const char* address : {"", "   ", " \t\r\n "}) {
    EnableEmail(address);
    CheckTick();
  }
  EXPECT_THAT(mail.calls(), IsEmpty());
  EXPECT_THAT(Logged(), IsEmpty());
}

// The address is set but the e-mail option stays off, so a hot drive mails and logs nothing.
TEST_F(TemperatureCheck, EmailOffSendsNothing) {
  drives.add(0, DriveAt(90));
  AddRow(0);
  SetLimit(50);
  form().EmailAddr = kAddress;

  CheckTick();

  EXPECT_THAT(mail.calls(), IsEmpty());
  EXPECT_THAT(Logged(), IsEmpty());
  EXPECT_TRUE(form().CheckTemp_Timer->Enabled());
}

}  // namespace
