// Minimising to the notification area with the disk status shown there: the balloon, the
// "Temp" column, the hidden window; a double-click on the icon brings it back; the tray menu's
// "Check drive now!" and "Exit", the latter writing the settings file and ending the program.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Launcher.h"
#include "ProgramRun.h"
#include "SettingsText.h"
#include "TestFiles.h"
#include "platform/Application.h"

using platform::Application;

namespace scenario {
namespace {

std::string Block(int drive, int temperature) {
  return PaddedModel(drive) + "\rTemp: " + std::to_string(temperature) + "\xB0" + "C\r";
}

StoredSettings TraySettings() {
  StoredSettings s;
  s.DiskStatus = true;
  return s;
}

TEST(ProgramRun, MinimiseToTrayThenExitFromTheMenu) {
  ProgramRun run;
  run.drives.add(0, DriveAt(0, 38));
  run.drives.add(1, DriveAt(1, 41));
  run.Do([&] {
    EXPECT_TRUE(run.notifyArea.Balloons().empty());
    // The drive warms up after start-up; the refresh shows the new temperature.
    run.drives.drive(0) = DriveAt(0, 39);
    ProgramRun::Minimise();
  });
  run.Do([&] {
    TOmbrelis_Form& f = ProgramRun::Form();
    EXPECT_FALSE(ProgramRun::WindowShown());
    EXPECT_FALSE(IsWindowVisible(Application().Handle()));  // no taskbar button either
    const std::vector<NotifyCall> balloons = run.notifyArea.Balloons();
    ASSERT_EQ(balloons.size(), 2u);  // one showing per drive, each with the text so far
    EXPECT_EQ(balloons[0].info, Block(0, 39));
    EXPECT_EQ(balloons[1].info, Block(0, 39) + Block(1, 41));
    EXPECT_EQ(balloons[1].infoTitle, "Ombrelis");
    EXPECT_EQ(balloons[1].infoFlags & 3u, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(balloons[1].timeout, 10000u);
    EXPECT_EQ(f.HDDs_ListView->SubItem(0, 1),
              "39\xB0"
              "C");
    EXPECT_EQ(f.HDDs_ListView->SubItem(1, 1),
              "41\xB0"
              "C");
    run.TrayIconEvent(WM_LBUTTONDOWN);
    run.TrayIconEvent(WM_LBUTTONUP);
    run.TrayIconEvent(WM_LBUTTONDBLCLK);
    run.TrayIconEvent(WM_LBUTTONUP);
  });
  run.Do([&] {
    EXPECT_TRUE(ProgramRun::WindowShown());
    EXPECT_FALSE(IsIconic(ProgramRun::Form().Handle()));
    run.drives.drive(1) = DriveAt(1, 44);
    run.TrayMenu("Check drive now!");
  });
  run.Do([&] {
    EXPECT_EQ(run.LastBalloonText(), Block(0, 39) + Block(1, 44));
    EXPECT_EQ(ProgramRun::Form().HDDs_ListView->SubItem(1, 1),
              "44\xB0"
              "C");
    ProgramRun::Minimise();
  });
  run.Do([&] {
    EXPECT_FALSE(ProgramRun::WindowShown());
    run.TrayMenu("Exit");
  });
  run.Run();
}

TEST(Scenario, MinimisedToTheTrayShowsTheDrivesAndExitsFromItsMenu) {
  ScratchFolder folder("scenario");
  writeFileBytes(folder.file("config.xml"), "<Ombrelis><DiskStatus>-1</DiskStatus></Ombrelis>");
  ASSERT_EQ(RunProgram("MinimiseToTrayThenExitFromTheMenu", folder), 0);
  // "Exit" closed the window the ordinary way: the settings file was written.
  EXPECT_EQ(readFileBytes(folder.file("config.xml")), SettingsText(TraySettings()));
}

}  // namespace
}  // namespace scenario
