// "Exit" from the tray menu while the window is hidden in the notification area: the window
// closes the ordinary way, writing the settings file, and the program's message loop ends. A
// program of its own, since the application object stays ended afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "win32/MainWindowFixture.h"
#include "win32/NotifyAreaDouble.h"

using platform::Application;
using platform::TObject;

namespace {

namespace fs = std::filesystem;

class TrayExit : public MainWindowFixture {
 protected:
  NotifyAreaDouble shell;
  // The settings file is written to the current directory.
  ScratchFolder folder{"tray exit"};
  CurrentFolder inFolder{folder.path()};
};

bool hiddenBeforeExit = false;
bool watchdogFired = false;

// Runs inside the message loop, as the user's actions would.
void CALLBACK MinimiseThenExit(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND window = Ombrelis_Form->Handle();
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  hiddenBeforeExit = !IsWindowVisible(window) && !IsWindowVisible(Application().Handle());
  Ombrelis_Form->Exit1->Click();
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  watchdogFired = true;
  Application().Terminate();
}

TEST_F(TrayExit, ExitWhileHiddenWritesTheSettingsFileAndEndsTheProgram) {
  form().DiskStatus_CheckBox->SetChecked(true);  // a preference the file must carry
  ASSERT_FALSE(fs::exists("config.xml"));
  int closeQueries = 0;
  auto closeQuery = form().OnCloseQuery;
  form().OnCloseQuery = [&](TObject* sender, bool& canClose) {
    ++closeQueries;
    closeQuery(sender, canClose);
  };
  SetTimer(nullptr, 0, 50, &MinimiseThenExit);
  SetTimer(nullptr, 0, 5000, &Watchdog);

  Application().Run();

  EXPECT_TRUE(hiddenBeforeExit);
  EXPECT_FALSE(watchdogFired);  // the loop ended by the close, not by the watchdog
  EXPECT_EQ(closeQueries, 1);
  ASSERT_TRUE(fs::exists("config.xml"));
  EXPECT_NE(readFileBytes("config.xml").find("<DiskStatus>-1</DiskStatus>"), std::string::npos)
      << readFileBytes("config.xml");
  EXPECT_TRUE(Application().Terminated());
  EXPECT_FALSE(IsWindowVisible(form().Handle()));
}

}  // namespace
