// The power seam's token owner and the shared power and sound doubles that the alert tests
// build on: nothing here reaches the real token, power state or sound device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "TestFiles.h"
#include "platform/Power.h"
#include "platform/Sound.h"
#include "win32/FakeDialogs.h"
#include "win32/PowerDouble.h"
#include "win32/SoundDouble.h"

using platform::IPower;
using platform::ISound;
using platform::ProcessToken;
using platform::Seam;

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

TEST(ProcessToken, OpensThroughTheSeamAndClosesOnce) {
  PowerDouble power;
  {
    ProcessToken token(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY);
    EXPECT_TRUE(token.valid());
    EXPECT_EQ(power.openTokens, 1);
  }
  EXPECT_EQ(power.openTokens, 0);
  EXPECT_THAT(power.calls, ElementsAre("OpenProcessToken(0x28)", "CloseToken"));
}

TEST(ProcessToken, FailedOpenClosesNothing) {
  PowerDouble power;
  power.openProcessTokenFails = true;
  {
    ProcessToken token(TOKEN_QUERY);
    EXPECT_FALSE(token.valid());
  }
  EXPECT_THAT(power.calls, ElementsAre("OpenProcessToken(0x8)"));
}

TEST(ProcessToken, ClosesThroughTheSeamThatOpenedIt) {
  PowerDouble opener;
  auto token = std::make_unique<ProcessToken>(TOKEN_QUERY);
  {
    PowerDouble later;  // installed over the opener while the token is open
    token.reset();
    EXPECT_TRUE(later.calls.empty());
  }
  EXPECT_THAT(opener.calls, ElementsAre("OpenProcessToken(0x8)", "CloseToken"));
}

TEST(PowerDouble, LogsThePrivilegeAndPowerCallsWithTheirArguments) {
  PowerDouble power;
  LUID luid{};
  ASSERT_TRUE(Seam<IPower>::get().lookupPrivilegeValue(nullptr, "SeShutdownPrivilege", &luid));
  TOKEN_PRIVILEGES state{};
  state.PrivilegeCount = 1;
  state.Privileges[0].Luid = luid;
  state.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  TOKEN_PRIVILEGES previous{};
  DWORD length = 0;
  {
    ProcessToken token(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY);
    Seam<IPower>::get().adjustTokenPrivileges(token.get(), false, &state, sizeof previous,
                                              &previous, &length);
  }
  Seam<IPower>::get().exitWindowsEx(EWX_SHUTDOWN | EWX_FORCE, 0);
  Seam<IPower>::get().setSuspendState(true, true, false);
  EXPECT_THAT(
      power.calls,
      ElementsAre("LookupPrivilegeValueA(null, SeShutdownPrivilege)", "OpenProcessToken(0x28)",
                  "AdjustTokenPrivileges(FALSE, 1 x luid 19 attributes 0x2, 16)", "CloseToken",
                  "ExitWindowsEx(0x5, 0)", "SetSuspendState(TRUE, TRUE, FALSE)"));
}

TEST(SoundDouble, TakesTheCommandsInsteadOfTheDevice) {
  SoundDouble sound;
  sound.result = false;
  EXPECT_FALSE(Seam<ISound>::get().mciExecute(L"Play \"C:\\My Sounds \u03A9\\alert.wav\""));
  EXPECT_THAT(sound.wideCommands, ElementsAre(L"Play \"C:\\My Sounds \u03A9\\alert.wav\""));
}

// The real device: a command that fails tells its reason in the error display, as the system's
// own command runner does, and the caller carries on.
TEST(RealSound, AFailedCommandShowsTheDevicesReason) {
  FakeDialogs dialogs;
  ScratchFolder folder(L"sound \u03A9 \u0434\u043E\u043C");
  EXPECT_FALSE(
      Seam<ISound>::get().mciExecute(L"Play \"" + folder.wideFile(L"missing.wav") + L"\""));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  const std::wstring lead = L"The sound could not be played: ";
  EXPECT_THAT(dialogs.boxes[0].wideText, StartsWith(lead));
  EXPECT_GT(dialogs.boxes[0].wideText.size(), lead.size() + 1);
  EXPECT_EQ(dialogs.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

}  // namespace
