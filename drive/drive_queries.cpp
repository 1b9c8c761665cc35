#include "drive/drive_queries.h"

#include <algorithm>
#include <cstddef>

#include "drive/device_io.h"
#include "drive/pass_through.h"

namespace ombrelis {

namespace {

// Everything one query sends to an open drive: the version answer, the request record and the
// enable answer live no longer than the query.
struct Sequence {
  explicit Sequence(std::uint8_t drive) : drive(drive), device(drivePath(drive)) {
    requestVersion(device.handle(), version);  // a failed query leaves a map of 0: IDENTIFY DEVICE
    command = identifyCommand(version, drive);
  }

  void enableAndIdentify() {
    std::uint32_t bytesReturned = 0;
    RequestSmartEnable(device.handle(), request, enableAnswer, drive, bytesReturned);
    identified =
        RequestIdentify(device.handle(), request, IdentifyBuffer, command, drive, bytesReturned);
  }

  std::uint8_t drive;
  DeviceFile device;
  GETVERSIONINPARAMS version{};
  SENDCMDINPARAMS request{};
  SENDCMDOUTPARAMS enableAnswer{};
  std::uint8_t command = kIdCmd;
  bool identified = false;
};

// Position i of the attribute data; i may be one past the 30 entries, which still lies inside
// the 512 bytes of the sector.
const unsigned char* attributeEntryBytes(std::size_t i) {
  const auto* data = reinterpret_cast<const unsigned char*>(&AttrBuffer.bBuffer);
  return data + offsetof(TAttributeTable, Entries) + i * sizeof(TAttributeEntry);
}

}  // namespace

bool DriveExists(std::uint8_t Drive) {
  return DeviceFile(drivePath(Drive)).isOpen();
}

std::string GetDriveModel(std::uint8_t Drive) {
  std::string model;
  Sequence sequence(Drive);
  sequence.enableAndIdentify();
  if (sequence.identified) {
    char* field = IdentifyBuffer.bBuffer.ModelNumber;
    char* fieldEnd = field + sizeof IdentifyBuffer.bBuffer.ModelNumber;
    SwapWordBytes(field, sizeof IdentifyBuffer.bBuffer.ModelNumber);
    model.assign(field, std::find(field, fieldEnd, '\0'));  // blanks after the name stay
  }
  return model;
}

void GetTempInfo(std::uint8_t Drive, TTempInfo& Info) {
  Sequence sequence(Drive);
  sequence.enableAndIdentify();
  const bool attributesRead =
      RequestAttributes(sequence.device.handle(), sequence.request, AttrBuffer, Drive);
  const bool thresholdsRead =
      RequestThresholds(sequence.device.handle(), sequence.request, ThresholdBuffer, Drive);
  if (!attributesRead || !thresholdsRead) {
    Info = {kNoTemperature, kNoThreshold, 0, 0};
    return;
  }

  std::size_t i = 0;
  bool found = false;
  for (; i < kAttributeEntryCount; ++i) {
    const std::uint8_t id = AttrBuffer.bBuffer.Entries[i].Id;
    if (id == TEMP_ATTR_ID) {
      found = true;
      break;
    }
    if (id == 0) break;  // an empty entry ends the table
  }

  const unsigned char* entry = attributeEntryBytes(i);
  Info.Value = entry[offsetof(TAttributeEntry, Value)];
  Info.Worst = entry[offsetof(TAttributeEntry, Worst)];
  if (!found) {
    Info.Temperature = kNoTemperature;
    Info.Threshold = kNoThreshold;
    return;
  }

  // Thresholds pair with attributes by position, not by id.
  Info.Threshold = ThresholdBuffer.bBuffer.Entries[i].Threshold;
  const std::uint8_t* raw = AttrBuffer.bBuffer.Entries[i].RawValue;
  const std::int32_t degrees = raw[0] + 10 * raw[1];
  Info.Temperature = degrees >= 1 && degrees <= 100 ? degrees : Info.Value;
}

void SwapWordBytes(void* Buffer, std::uint16_t Length) {
  auto* bytes = static_cast<unsigned char*>(Buffer);
  for (std::size_t i = 0; i + 1 < Length; i += 2) {
    const unsigned char first = bytes[i];
    bytes[i] = bytes[i + 1];
    bytes[i + 1] = first;
  }
}

}  // namespace ombrelis
