// Start-up: the window's creation handler turns the freshly built window into the running
// monitor. Each step hands its work to the code that owns it; this file owns their order. An
// error escaping a step ends start-up there: the window's creation shows it in the error
// display, and the window comes up with what the earlier steps did.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/DriveStrip.h"
#include "app/Log.h"
#include "app/Main_Unit.h"
#include "drive/drive_queries.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Screen.h"
#include "platform/components/Scaling.h"
#include "platform/portable/Paths.h"
#include "platform/portable/Text.h"

using platform::Application;
using platform::Seam;
using platform::TListView;

namespace {

// The resolution the layout was made at.
constexpr int kDesignPixelsPerInch = 96;

}  // namespace

void TOmbrelis_Form::FormCreate(TObject*) {
  // 1. The contents in proportion to the screen's resolution; the window keeps its size.
  platform::rescaleContents(*this, Seam<platform::IScreen>::get().pixelsPerInch(),
                            kDesignPixelsPerInch);

  // 2. The layout has the About page active.
  Main_PageControl->SetActivePage(Main_PageControl->Pages(0));

  // 3. Dates as "mm/dd/yyyy" with "/": the log line writes its date that way by itself, whatever
  // the region's short date format, from the first line on (dateTimeText).

  // 4. The read-me beside the executable, when there is one.
  const std::string readme = platform::pathBeside(Application().ExeName(), "readme.txt");
  if (Seam<platform::IFileSystem>::get().exists(readme)) {
    std::string text;
    for (const std::string& line :
         platform::splitLines(platform::readWholeFile(Seam<platform::IFileSystem>::get(), readme)))
      text += line + "\r\n";
    readmeMemo->SetText(text);
  }

  // 5 and 6. The stored preferences, through the preference controls' own handlers; their lines
  // reach the log page only, since the event source is not registered yet. The alert limit
  // follows from the limit field.
  LoadSettings();

  // 7. From here on every log line also reaches the Windows event log.
  fisNTEventLog1.registerSource();

  // 8. Column widths in plain pixels, after the rescaling; the auto-size columns then share
  // what the others leave.
  const std::vector<std::pair<TListView*, std::vector<std::pair<int, int>>>> widths = {
      {DiskInfo_ListView, {{0, 200}, {1, 150}}},
      {SMARTInfo_ListView, {{0, 45}, {1, 150}, {2, 70}, {3, 50}, {4, 50}}},
      {HDDs_ListView, {{0, 50}, {1, 200}, {2, 50}, {3, 50}}},
  };
  for (const auto& [list, columns] : widths) {
    for (const auto& [column, width] : columns) list->SetColumnWidth(column, width);
    list->ShareAutoSizeWidths();
  }

  // 9. Drives 0 to 3; the health summary is read before the model.
  DriveCount = 0;
  ombrelis::TTempInfo tempInfo{};
  std::string model;
  for (std::uint8_t drive = 0; drive <= 3; ++drive) {
    if (!ombrelis::DriveExists(drive)) continue;
    ++DriveCount;
    ombrelis::GetTempInfo(drive, tempInfo);
    model = ombrelis::GetDriveModel(drive);
    AddDriveRow(drive, model, tempInfo);
  }

  // 10. Drive 0's details, whatever the strip holds; no row is selected.
  ShowDriveDetails("0");

  // 11.
  AddLog("Ombrelis Started !");
}
