#pragma once
// The drive strip: one ticked row per drive found at start-up, and the drawing of the "Status"
// column that the strip shares with the S.M.A.R.T. list.
#include <cstdint>
#include <string>

#include "drive/drive_queries.h"

namespace app {

// "N/A" for a drive that reported no temperature, else the number followed at once by "°C".
std::string temperatureText(std::int32_t temperature);

// "OK" when the value is greater than the threshold (signed), else "BAD"; equal values are
// "BAD".
std::string statusText(std::int32_t value, std::int32_t threshold);

// How one list draws its status column; the two lists differ only in these settings.
struct StatusColumnDrawing {
  int column;        // index of the "Status" column
  int decidingText;  // sub-item holding the status text
  int iconLeft;      // icon offset from the row's position
  int iconTop;
  bool bold;  // the status text's face
};

inline constexpr StatusColumnDrawing kDriveStripStatus{3, 2, 13, -2, true};
inline constexpr StatusColumnDrawing kSmartListStatus{6, 5, 20, -3, false};

}  // namespace app

// Appends a ticked row to the main window's drive strip: the drive number, the model as given,
// the temperature text and the status text. Works on its own copy of Info.
void AddDriveRow(std::int32_t Drive, const std::string& Model, ombrelis::TTempInfo Info);
