// An error while the window is built (here: the program's pictures and icon are missing, as
// this test is linked without them) is shown in the error display, and the entry returns.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/Program.h"
#include "platform/Application.h"
#include "win32/FakeDialogs.h"

using app::runOmbrelis;
using platform::Application;

namespace {

TEST(WindowBuildError, IsShownInTheErrorDisplayAndTheEntryReturns) {
  FakeDialogs dialogs;
  EXPECT_EQ(runOmbrelis(), 1);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Icon resource MAINICON not found.");
  EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
  EXPECT_EQ(dialogs.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(Application().MainForm(), nullptr);  // the half-built window is gone
}

}  // namespace
