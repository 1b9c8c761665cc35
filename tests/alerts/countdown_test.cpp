// The hibernation countdown in the window caption, its end, and the shutdown request.
#include <string>
#include <vector>

#include "AlertFixture.h"
#include "app/Alerts.h"
#include "platform/DateTimeText.h"

using platform::dateTimeText;

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class Countdown : public AlertFixture {};

// A drive at 70 against a limit of 50 raises the question box. The dialog double answers it
// IDCANCEL, but only after running whileOpen, so the whole countdown runs while the box is open.
TEST_F(Countdown, CountsFiftyNineToZeroThenHibernatesWhileTheQuestionIsOpen) {
  clock.now = MakeSystemTime(2026, 12, 17, 14, 5, 9);
  drives.add(0, DriveAt(70));
  AddRow(0);
  SetLimit(50);
  form().PopupNotification = true;
  form().Hibernation = true;
  std::vector<std::string> captions;
  std::vector<std::string> powerBeforeEnd;
  bool runningAfterEnd = true;
  const auto whileOpen = [&] {
    // Sixty ticks of the nested loop; nothing closes the question.
    for (int i = 0; i < 60; ++i) {
      // The 60th tick is the one that shows 0 and hibernates, so a snapshot taken before it proves
      // that no power call came earlier.
      if (i == 59) powerBeforeEnd = power.calls;
      CountdownTick();
      captions.push_back(form().Caption());
    }
    runningAfterEnd = form().Hibernate_Timer->Enabled();
  };
  dialogs.boxAnswers = {{IDCANCEL, whileOpen}};

  CheckTick();

  // Sixty captions, 59 down to 0, one for each tick of whileOpen.
  std::vector<std::string> expected;
  for (int left = 59; left >= 0; --left)
    expected.push_back("Hibernate on " + std::to_string(left) + "s");
  EXPECT_THAT(captions, ElementsAreArray(expected));
  EXPECT_THAT(powerBeforeEnd, IsEmpty());
  // No privilege is asked for hibernation.
  EXPECT_THAT(power.calls, ElementsAre("SetSuspendState(TRUE, TRUE, FALSE)"));
  // The timer has stopped by the end, so no later tick can hibernate again.
  EXPECT_FALSE(runningAfterEnd);
  // The end line has the date and time on the page; its event entry has neither.
  const std::string at = dateTimeText(clock.now) + " * ";
  const std::vector<std::string> lines = {at + "Temperature is over maximum: 70 > 50",
                                          at + "Ombrelis was Hibernated",
                                          at + "USER cancelled the HIBERNATE action !",
                                          at + "CHANGED the alert temperature to: 70\xB0"};
  EXPECT_EQ(form().Log_Memo->Lines(), lines);
  EXPECT_THAT(events.entryTexts(),
              ElementsAre(lines[0], "Ombrelis was Hibernated", lines[2], lines[3]));
  // The question answered after the PC resumed: the cancel still writes its caption.
  EXPECT_EQ(form().Caption(), "Ombrelis");
}

// A countdown of 1 reaches 0 in one tick. The caption keeps "0s" and the stopped timer allows
// exactly one SetSuspendState.
TEST_F(Countdown, EndedCountKeepsItsCaptionAndNoSecondHibernation) {
  form().HibernateCountdown = 1;
  form().Hibernate_Timer->SetEnabled(true);

  CountdownTick();

  EXPECT_EQ(form().Caption(), "Hibernate on 0s");
  EXPECT_FALSE(form().Hibernate_Timer->Enabled());
  EXPECT_THAT(power.calls, ElementsAre("SetSuspendState(TRUE, TRUE, FALSE)"));
}

// A failing SetSuspendState raises no box, and the same line as for a success is still logged.
TEST_F(Countdown, HibernationRequestThatFailsIsNotNoticed) {
  power.setSuspendStateFails = true;
  form().HibernateCountdown = 1;
  form().Hibernate_Timer->SetEnabled(true);

  CountdownTick();

  EXPECT_THAT(dialogs.boxes, IsEmpty());
  EXPECT_THAT(Logged(), ElementsAre("Ombrelis was Hibernated"));
  EXPECT_THAT(events.entryTexts(), ElementsAre("Ombrelis was Hibernated"));
}

// The privilege steps stop at the first that fails; the shutdown request is made regardless.
struct ShutdownCase {
  const char* name;
  bool nt;
  bool openFails;
  bool lookupFails;
  bool exitFails;
  std::vector<std::string> calls;
  bool result;
};

class ShutdownWindowsSteps : public ::testing::TestWithParam<ShutdownCase> {};

TEST_P(ShutdownWindowsSteps, EnablesThePrivilegeThenAsksForTheShutdown) {
  const ShutdownCase& c = GetParam();
  // This suite has no main window; the double lives only for this call.
  PowerDouble power;
  power.ntPlatform = c.nt;
  power.openProcessTokenFails = c.openFails;
  power.lookupPrivilegeValueFails = c.lookupFails;
  power.exitWindowsExFails = c.exitFails;

  EXPECT_EQ(ShutdownWindows(EWX_SHUTDOWN | EWX_FORCE), c.result);

  EXPECT_EQ(power.calls, c.calls);
  // No token handle is left open in any case, whether it was never opened or closed after a failed
  // lookup.
  EXPECT_EQ(power.openTokens, 0);
}

const char kOpen[] = "OpenProcessToken(0x28)";
const char kLookup[] = "LookupPrivilegeValueA(null, SeShutdownPrivilege)";
const char kAdjust[] = "AdjustTokenPrivileges(FALSE, 1 x luid 19 attributes 0x2, 16)";
const char kClose[] = "CloseToken";
// 0x5 is EWX_SHUTDOWN (1) | EWX_FORCE (4), the flags passed at the call above.
const char kExit[] = "ExitWindowsEx(0x5, 0)";

// TokenRefused makes no lookup and no close. LookupFails skips the adjust but closes. The result
// follows ExitWindowsEx alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShutdownWindowsSteps,
    ::testing::Values(
        ShutdownCase{
            "AllSteps", true, false, false, false, {kOpen, kLookup, kAdjust, kClose, kExit}, true},
        ShutdownCase{"NotNt", false, false, false, false, {kExit}, true},
        ShutdownCase{"TokenRefused", true, true, false, false, {kOpen, kExit}, true},
        ShutdownCase{
            "LookupFails", true, false, true, false, {kOpen, kLookup, kClose, kExit}, true},
        ShutdownCase{"ShutdownRefused",
                     true,
                     false,
                     false,
                     true,
                     {kOpen, kLookup, kAdjust, kClose, kExit},
                     false}),
    [](const ::testing::TestParamInfo<ShutdownCase>& info) {
      // The case's name becomes the suffix of the test's name.
      return std::string(info.param.name);
    });

}  // namespace
