// What the monitor asks about a drive: whether it exists, its model string and its temperature
// and health summary. Each query opens the drive itself and closes it before it returns.
#pragma once

#include <cstdint>
#include <string>

namespace ombrelis {

constexpr std::uint8_t TEMP_ATTR_ID = 194;

// Marks a drive that reports no temperature (shown as "N/A").
constexpr std::int32_t kNoTemperature = -9999;
// Marks a missing threshold; with it a drive always counts as "OK".
constexpr std::int32_t kNoThreshold = -10000;

struct TTempInfo {
  std::int32_t Temperature;
  std::int32_t Threshold;
  std::int32_t Value;
  std::int32_t Worst;
};

bool DriveExists(std::uint8_t Drive);
std::string GetDriveModel(std::uint8_t Drive);
void GetTempInfo(std::uint8_t Drive, TTempInfo& Info);

// Restores the byte order of an identify string in place: the two bytes of every word swap.
void SwapWordBytes(void* Buffer, std::uint16_t Length);

}  // namespace ombrelis
