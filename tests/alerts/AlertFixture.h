#pragma once
// The main window with emulated drives behind the drive layer and every alert action caught:
// the power and sound seams hold doubles, the fixture's dialog double records the boxes and the
// foreground calls, SendMail_Lib.dll beside the test is the recording double, the clock stands
// still and the event log is a recorder.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EmulatedDrive.h"
#include "TestFiles.h"
#include "app/DriveStrip.h"
#include "app/Main_Unit.h"
#include "drive/drive_queries.h"
#include "platform/EventLog.h"
#include "win32/EventLogRecorder.h"
#include "win32/FixedClock.h"
#include "win32/MainWindowFixture.h"
#include "win32/PowerDouble.h"
#include "win32/SendMailDouble.h"
#include "win32/SoundDouble.h"

class AlertFixture : public MainWindowFixture {
 protected:
  static constexpr char kAddress[] = "ops@example.org";

  void SetUp() override {
    MainWindowFixture::SetUp();
    // An event source of its own, so that parallel suites never share the registry key.
    form().fisNTEventLog1.AppName = "OmbrelisAlerts" + std::to_string(GetCurrentProcessId());
    form().fisNTEventLog1.registerSource();
  }
  void TearDown() override {
    if (windowMade()) {
      RegDeleteKeyA(HKEY_LOCAL_MACHINE,
                    platform::eventSourceKey(form().fisNTEventLog1.AppName).c_str());
    }
    MainWindowFixture::TearDown();
  }

  // A drive whose attribute 194 reports `temperature` degrees (1 to 100).
  static ombrelis::test::EmulatedDrive DriveAt(int temperature) {
    ombrelis::test::AttributeRow row;
    row.id = 194;
    row.value = 100;
    row.worst = 100;
    row.raw[0] = static_cast<std::uint8_t>(temperature);
    return ombrelis::test::EmulatedDrive::Make({"EMULATED DRIVE"}, {row});
  }
  // A drive that reports no temperature attribute: the check reads -9999.
  static ombrelis::test::EmulatedDrive DriveWithoutTemperature() {
    ombrelis::test::AttributeRow row;
    row.id = 9;
    row.value = 100;
    row.worst = 100;
    return ombrelis::test::EmulatedDrive::Make({"EMULATED DRIVE"}, {row});
  }

  // A row of the drive strip for the drive, as start-up adds it, then unticked if asked; the
  // record of drive requests starts after it.
  void AddRow(int drive, bool ticked = true) {
    ombrelis::TTempInfo info{};
    ombrelis::GetTempInfo(static_cast<std::uint8_t>(drive), info);
    AddDriveRow(drive, "EMULATED DRIVE", info);
    if (!ticked) form().HDDs_ListView->SetItemChecked(form().HDDs_ListView->ItemCount() - 1, false);
    drives.clearRequests();
  }

  // The options as the preferences page leaves them.
  void SetLimit(std::uint8_t limit) {
    form().MaxTemp = limit;
    form().Temp = std::to_string(limit);
  }
  void EnableEmail(const std::string& address = kAddress) {
    form().EmailNotification = true;
    form().EmailAddr = address;
  }

  // One tick of the check timer, which runs while the temperature warning is on.
  void CheckTick() {
    form().CheckTemp_Timer->SetEnabled(true);
    form().CheckTemp_Timer->OnTimer(form().CheckTemp_Timer);
  }
  // One tick of the countdown timer, as its running timer would give it.
  void CountdownTick() {
    ASSERT_TRUE(form().Hibernate_Timer->Enabled()) << "a tick of a stopped countdown";
    form().Hibernate_Timer->OnTimer(form().Hibernate_Timer);
  }

  // The messages of the log page's lines; each line must carry the clock's date (at midnight,
  // the date alone) and " * " in front.
  std::vector<std::string> Logged() {
    const std::string prefix = "12/17/2026 * ";
    std::vector<std::string> messages;
    for (const std::string& line : form().Log_Memo->Lines()) {
      if (line.compare(0, prefix.size(), prefix) == 0)
        messages.push_back(line.substr(prefix.size()));
      else
        messages.push_back("<without date> " + line);
    }
    return messages;
  }

  // A small sound file in the folder; gives its full path.
  static std::string SoundFile(const ScratchFolder& folder, const std::string& name) {
    const std::string path = folder.file(name);
    writeFileBytes(path, "RIFF");
    return path;
  }

  std::vector<std::string> Bodies() const {
    std::vector<std::string> bodies;
    for (const SendMailCall& call : mail.calls()) bodies.push_back(call.body.value_or("<null>"));
    return bodies;
  }

  static std::string Body(int temperature) {
    return "The current temperature is: " + std::to_string(temperature);
  }

  FixedClock clock{MakeSystemTime(2026, 12, 17)};
  ombrelis::test::EmulatedDriveSet drives;
  PowerDouble power;
  SoundDouble sound;
  EventLogRecorder events;
  SendMailDouble mail;
};
