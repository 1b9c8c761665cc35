// Start-up: the window's creation handler turns the freshly built window into the running
// monitor. Each step hands its work to the code that owns it; this file owns their order. An
// error escaping a step ends start-up there: the window's creation shows it in the error
// display, and the window comes up with what the earlier steps did.
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DriveStrip.h"
#include "app/Log.h"
#include "app/Main_Unit.h"
#include "drive/drive_queries.h"
#include "platform/Application.h"
#include "platform/Scaling.h"
#include "platform/Screen.h"

namespace {

// The resolution the layout was made at.
constexpr int kDesignPixelsPerInch = 96;

std::string ExeFolder() {
  std::string path = Application().ExeName();
  return path.substr(0, path.find_last_of("\\/") + 1);
}

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string SystemErrorText(DWORD code) {
  char* buffer = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length ? std::string(buffer, length) : "System error " + std::to_string(code);
  if (buffer) LocalFree(buffer);
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
    text.pop_back();
  return text;
}

std::string ReadTextFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    throw std::runtime_error("Cannot open file \"" + path + "\". " +
                             SystemErrorText(GetLastError()));
  std::string text;
  char chunk[65536];
  DWORD read = 0;
  BOOL ok;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &read, nullptr)) && read > 0)
    text.append(chunk, read);
  DWORD error = GetLastError();
  CloseHandle(file);
  if (!ok) throw std::runtime_error("Read error: " + SystemErrorText(error));
  return text;
}

// The text's lines: a line ends at CR LF, at a lone CR or at a lone LF, and a break at the very
// end starts no further line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace

void TOmbrelis_Form::FormCreate(TObject*) {
  // 1. The contents in proportion to the screen's resolution; the window keeps its size.
  RescaleContents(*this, Screen().PixelsPerInch(), kDesignPixelsPerInch);

  // 2. The layout has the About page active.
  Main_PageControl->SetActivePage(Main_PageControl->Pages(0));

  // 3. Dates as "mm/dd/yyyy" with "/": the log line writes its date that way by itself, whatever
  // the region's short date format, from the first line on (DateTimeText).

  // 4. The read-me beside the executable, when there is one.
  const std::string readme = ExeFolder() + "readme.txt";
  if (FileExists(readme)) {
    std::string text;
    for (const std::string& line : SplitLines(ReadTextFile(readme))) text += line + "\r\n";
    readmeMemo->SetText(text);
  }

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
