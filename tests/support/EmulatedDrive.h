// An emulated set of ATA drives behind the device layer. Each drive is described per device path
// (identify sector, attribute and threshold sectors, how the driver maps it, which requests
// fail); the set answers the three S.M.A.R.T. control codes as a disk driver does, records every
// request and counts the handles left open.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "drive/device_io.h"

namespace ombrelis::test {

using Sector = std::array<std::uint8_t, 512>;

// The requests a drive can be told to fail.
enum class SmartRequest { Version, Enable, Identify, Attributes, Thresholds };

// An answer the driver reports as done although it is not whole, as some drivers give for a
// command the drive refused: only the first `written` bytes of the answer reach the caller's
// record, the byte count says `reported`, and the status carries the two error bytes.
struct PartialAnswer {
  std::uint32_t written = 0;
  std::uint32_t reported = 0;
  std::uint8_t driverError = 0;  // DRIVERSTATUS.bDriverError
  std::uint8_t ideError = 0;     // DRIVERSTATUS.bIDEError, the ATA error register

  // Success with no byte at all.
  static PartialAnswer Nothing() { return {}; }
  // Only the 16-byte head, with the driver's error byte and the ATA abort bit set.
  static PartialAnswer HeadWithError() { return {16, 16, 1, 0x04}; }
  // The whole answer, data included, but with an error in its status.
  static PartialAnswer WholeWithError(std::uint8_t driverError, std::uint8_t ideError) {
    return {528, 528, driverError, ideError};
  }
  // The first `bytes` bytes, counted as such.
  static PartialAnswer Short(std::uint32_t bytes) { return {bytes, bytes, 0, 0}; }
};

struct IdentifyFields {
  std::string model = {};     // up to 40 characters, padded with blanks
  std::string serial = {};    // up to 20
  std::string firmware = {};  // up to 8
  std::uint16_t cylinders = 16383;
  std::uint16_t heads = 16;
  std::uint16_t sectorsPerTrack = 63;
};

// One attribute with its threshold (the two tables hold them at the same position).
struct AttributeRow {
  std::uint8_t id = 0;
  std::uint8_t value = 0;
  std::uint8_t worst = 0;
  std::array<std::uint8_t, 6> raw{};
  std::uint8_t threshold = 0;
};

// An identify sector with the strings in ATA byte order, as a drive sends them.
Sector MakeIdentifySector(const IdentifyFields& fields);
// Attribute and threshold sectors holding `rows` from position 0; the rest stays zero.
Sector MakeAttributeSector(const std::vector<AttributeRow>& rows);
Sector MakeThresholdSector(const std::vector<AttributeRow>& rows);

struct EmulatedDrive {
  Sector identify{};
  Sector attributes{};
  Sector thresholds{};
  // The driver reports the drive as a packet device: it answers IDENTIFY PACKET DEVICE only, and
  // IDENTIFY DEVICE only otherwise.
  bool atapi = false;
  // bIDEDeviceMap of the version answer; unset, it is derived from the drive number of the path
  // and `atapi` (bit n present, bit 4 + n packet device).
  std::optional<std::uint8_t> ideDeviceMap;
  std::set<SmartRequest> failing;
  // Requests the driver reports as successful with an answer that is not whole.
  std::map<SmartRequest, PartialAnswer> partial;

  static EmulatedDrive Make(const IdentifyFields& fields, const std::vector<AttributeRow>& rows);
};

struct RecordedRequest {
  std::string path;  // the device the handle was opened for; empty for a handle it never gave
  std::uint32_t controlCode = 0;
  std::vector<std::uint8_t> input;  // the bytes it was given (the 32 of a request record)
  std::uint32_t inputLength = 0;
  std::uint32_t outputLength = 0;
  bool succeeded = false;
};

class EmulatedDriveSet final : public IDeviceIo {
 public:
  // The set is installed behind the device layer while it lives.
  EmulatedDriveSet() : installed_(*this) {}

  static std::string PathOf(std::uint8_t number);  // "\\.\PhysicalDrive<number>"

  EmulatedDrive& add(std::uint8_t number, EmulatedDrive drive);
  EmulatedDrive& add(const std::string& path, EmulatedDrive drive);
  EmulatedDrive& drive(std::uint8_t number) { return drives_.at(PathOf(number)); }

  const std::vector<RecordedRequest>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }
  int openHandles() const { return static_cast<int>(handles_.size()); }
  int opens() const { return opens_; }
  // Closes of a handle that is not open (never given, or closed already).
  int badCloses() const { return badCloses_; }

  DeviceHandle openDevice(const std::string& path) override;
  bool deviceIoControl(DeviceHandle device, std::uint32_t controlCode, const void* input,
                       std::uint32_t inputLength, void* output, std::uint32_t outputLength,
                       std::uint32_t& bytesReturned) override;
  void closeDevice(DeviceHandle device) override;

 private:
  bool answer(const std::string& path, const EmulatedDrive& drive, std::uint32_t controlCode,
              const void* input, std::uint32_t inputLength, void* output,
              std::uint32_t outputLength, std::uint32_t& bytesReturned) const;
  bool answerPartly(const std::string& path, const EmulatedDrive& drive,
                    const PartialAnswer& partial, std::uint32_t controlCode, const void* input,
                    std::uint32_t inputLength, void* output, std::uint32_t outputLength,
                    std::uint32_t& bytesReturned) const;

  ScopedSeam<IDeviceIo> installed_;
  std::map<std::string, EmulatedDrive> drives_;
  std::map<DeviceHandle, std::string> handles_;
  std::vector<RecordedRequest> requests_;
  std::uintptr_t nextHandle_ = 0x100;
  int opens_ = 0;
  int badCloses_ = 0;
};

}  // namespace ombrelis::test
