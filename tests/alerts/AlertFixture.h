#pragma once
// The main window with emulated drives behind the drive layer and every alert action caught:
// the power and sound seams hold doubles, the dialog seam a box double that also watches the
// foreground calls, SendMail_Lib.dll beside the test is the recording double, the clock stands
// still and the event log is a recorder.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "EmulatedDrive.h"
#include "app/DriveStrip.h"
#include "app/Main_Unit.h"
#include "drive/drive_queries.h"
#include "platform/EventLog.h"
#include "win32/EventLogRecorder.h"
#include "win32/FakeDialogs.h"
#include "win32/FixedClock.h"
#include "win32/MainWindowFixture.h"
#include "win32/PowerDouble.h"
#include "win32/SendMailDouble.h"
#include "win32/SoundDouble.h"

// A folder of its own under the system's temporary folder, removed with what it holds.
class TempFolder {
 public:
  TempFolder() {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    path_ = std::string(base) + "ombrelis alerts " + std::to_string(GetCurrentProcessId()) + " " +
            std::to_string(next_++);
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TempFolder() {
    for (const std::string& file : files_) DeleteFileA(file.c_str());
    RemoveDirectoryA(path_.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Creates a small file in the folder and gives its full path.
  std::string AddFile(const std::string& name) {
    std::string file = path_ + "\\" + name;
    std::ofstream(file, std::ios::binary) << "RIFF";
    files_.push_back(file);
    return file;
  }
  std::string PathOf(const std::string& name) const { return path_ + "\\" + name; }

 private:
  static inline int next_ = 0;
  std::string path_;
  std::vector<std::string> files_;
};

// The box double of the alerts: records the windows brought to the front as well.
class AlertDialogs final : public FakeDialogs {
 public:
  std::vector<HWND> foreground;
  bool setForegroundWindow(HWND window) override {
    foreground.push_back(window);
    return true;
  }
};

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
  AlertDialogs boxes;  // installed over the fixture's own box double
  SendMailDouble mail;
};
