// Start-up: the window's creation handler turns the freshly built window into the running
// monitor. Each step hands its work to the code that owns it; this file owns their order. An
// error escaping a step ends start-up there: the window's creation shows it in the error
// display, and the window comes up with what the earlier steps did.
//
// The log's date format takes no step: every log line writes its date as "mm/dd/yyyy" with
// "/" by itself, whatever the region's short date format, from the first line on
// (dateTimeText).
#include <windows.h>

#include <cstdint>
#include <new>
#include <string>

#include "app/DriveStrip.h"
#include "app/Log.h"
#include "app/Main_Unit.h"
#include "drive/drive_queries.h"
#include "platform/FileSystem.h"
#include "platform/Screen.h"
#include "platform/SystemText.h"
#include "platform/components/Scaling.h"
#include "platform/portable/Paths.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/Text.h"

using platform::Seam;

namespace {

// The resolution the layout was made at.
constexpr int kDesignPixelsPerInch = 96;

}  // namespace

void TOmbrelis_Form::FormCreate(TObject*) {
  try {
    // 1. The contents in proportion to the screen's resolution; the window keeps its size.
    platform::rescaleContents(*this, Seam<platform::IScreen>::get().pixelsPerInch(),
                              kDesignPixelsPerInch);

    // 2. The layout has the About page active.
    Main_PageControl->SetActivePage(Main_PageControl->Pages(0));

    // 3. The read-me beside the executable, when there is one. One too large for the memory
    // is a file that cannot be read, said in plain words.
    const std::wstring readme = platform::pathBeside(platform::executablePath(), L"readme.txt");
    if (Seam<platform::IFileSystem>::get().exists(readme)) {
      try {
        std::string text;
        for (const std::string& line : platform::splitLines(
                 platform::readWholeFile(Seam<platform::IFileSystem>::get(), readme)))
          text += line + "\r\n";
        readmeMemo->SetText(text);
      } catch (const std::bad_alloc&) {
        throw platform::PlatformError(L"Cannot open file \"" + readme + L"\". " +
                                      platform::systemErrorWideText(ERROR_NOT_ENOUGH_MEMORY));
      }
    }
  } catch (...) {
    // Start-up stopped before it read the settings (a read-me that cannot be read): from here
    // on the fields are what the Preferences page shows.
    KeepUnreadSettings();
    throw;
  }

  // 4. The stored preferences, through the preference controls' own handlers; their lines
  // reach the log page only, since the event source is not registered yet. The alert limit
  // follows from the limit field. A read that fails keeps the stored file for the close.
  LoadSettings();

  // 5. From here on every log line also reaches the Windows event log.
  fisNTEventLog1.registerSource();

  // 6. The column widths the layout's column table gives start-up, in plain pixels after the
  // rescaling; the auto-size columns then share what the others leave.
  app::setStartupColumnWidths(*this);

  // 7. Drives 0 to 3; the health summary is read before the model.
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

  // 8. Drive 0's details, whatever the strip holds; no row is selected.
  ShowDriveDetails("0");

  // 9. The start line.
  AddLog("Ombrelis Started !");
}
