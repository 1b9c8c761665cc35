// Tray icon and periodic refresh.
#include <cstdint>
#include <string>

#include "app/DriveStrip.h"
#include "app/Log.h"
#include "app/Main_Unit.h"
#include "drive/drive_queries.h"
#include "platform/portable/Conversions.h"

// The tray refresh: re-reads each listed drive's model and temperature, shows them in the
// balloon and writes the temperature into the strip's "Temp" column.
void TOmbrelis_Form::CoolTrayIcon1MinimizeToTray(TObject*) {
  if (!DiskStatus) return;
  std::string BalloonText;
  for (int Row = 0; Row < DriveCount; ++Row) {
    // Captions are the drive numbers written at start-up; the strip does not let them change.
    const std::uint8_t Drive = platform::driveNumberFromCaption(HDDs_ListView->ItemCaption(Row));
    const std::string Model = ombrelis::GetDriveModel(Drive);
    ombrelis::TTempInfo Info{};
    ombrelis::GetTempInfo(Drive, Info);
    const std::string Temperature = app::temperatureText(Info.Temperature);
    // Carriage returns alone: the balloon breaks its lines on them.
    BalloonText += Model + "\r" + "Temp: " + Temperature + "\r";
    CoolTrayIcon1->ShowBalloonHint("Ombrelis", BalloonText, platform::BalloonIcon::Info, 10);
    HDDs_ListView->SetSubItem(Row, 1, Temperature);
  }
}

void TOmbrelis_Form::Monitor_TimerTimer(TObject* Sender) {
  AddLog("Show disk information");
  CoolTrayIcon1MinimizeToTray(Sender);
}

void TOmbrelis_Form::Checkdrivenow1Click(TObject* Sender) {
  CoolTrayIcon1MinimizeToTray(Sender);
}

void TOmbrelis_Form::CoolTrayIcon1DblClick(TObject*) {
  CoolTrayIcon1->ShowMainWindow();
}

// The ordinary close: the close handler writes the settings, and the program ends with the
// window.
void TOmbrelis_Form::Exit1Click(TObject*) {
  Close();
}
