/*
 * Stands in for a disk driver answering S.M.A.R.T. pass-through control requests, so the detail
 * pages can be tested without hardware. An EmulatedDrive holds three sectors (identify data,
 * attribute table and threshold table), built by Make from identify fields and attribute rows. It
 * also holds the request kinds to fail and the partial answers to give. EmulatedDriveSet maps
 * device paths to drives: openDevice hands out a handle, deviceIoControl resolves that handle back
 * to a drive, and closeDevice releases it. Every control call is recorded, even one on an unknown
 * handle. The answers come from answer, or from answerPartly when the drive has a partial answer
 * set for that kind of request.
 */
#include "EmulatedDrive.h"

#include <algorithm>
#include <cstring>

#include "drive/pass_through.h"

namespace ombrelis::test {

namespace {

// ATA strings: blank-padded, first character of each word in the word's high byte.
void PutAtaString(Sector& sector, std::size_t offset, std::size_t length, const std::string& text) {
  // With i ^ 1, the two bytes of each word swap places. For "AB", sector[offset] gets 'B' and
  // sector[offset + 1] gets 'A'. Short text is padded with blanks, and long text is cut at length.
  // Every caller passes an even length.
  for (std::size_t i = 0; i < length; ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    sector[offset + (i ^ 1)] = static_cast<std::uint8_t>(c);
  }
}

void PutWord(Sector& sector, std::size_t offset, std::uint16_t word) {
  // The word is written low byte first, so 300 (0x012C) is stored as 0x2C then 0x01.
  sector[offset] = static_cast<std::uint8_t>(word & 0xFF);
  sector[offset + 1] = static_cast<std::uint8_t>(word >> 8);
}

std::size_t EntryOffset(std::size_t position) {
  // There are two bytes of revision, then 12-byte entries, so entries 0, 1 and 2 start at 2, 14
  // and 26.
  return 2 + 12 * position;
}

// The device names of a Windows disk driver (written out here, not taken from the code under
// test, so that a wrong path finds no drive).
constexpr char kPhysicalDrive[] = "\\\\.\\PhysicalDrive";

std::optional<std::uint8_t> DriveNumberOf(const std::string& path) {
  const std::string prefix = kPhysicalDrive;
  // Only the exact prefix plus a single character is accepted, so "PhysicalDrive10" gives nullopt.
  if (path.size() != prefix.size() + 1 || path.compare(0, prefix.size(), prefix) != 0) {
    return std::nullopt;
  }
  const char digit = path.back();
  // Only digits 0 to 3 name a drive here.
  if (digit < '0' || digit > '3') return std::nullopt;
  return static_cast<std::uint8_t>(digit - '0');
}

std::uint8_t DeviceMapOf(const std::string& path, const EmulatedDrive& drive) {
  // A map set on the drive is used as it stands.
  if (drive.ideDeviceMap) return *drive.ideDeviceMap;
  const auto number = DriveNumberOf(path);
  if (!number) return 0;
  // Otherwise bit n is set, plus bit n + 4 for an ATAPI drive. Drive 2 as ATAPI gives 0x04 | 0x40
  // = 0x44. An unknown path gives 0.
  return static_cast<std::uint8_t>((1u << *number) | (drive.atapi ? 0x10u << *number : 0u));
}

bool Fails(const EmulatedDrive& drive, SmartRequest request) {
  return drive.failing.count(request) != 0;
}

// The registers a request record carries; zeros when there is no whole record.
IDEREGS RegistersOf(const void* input, std::uint32_t inputLength) {
  // Value-initialized, so a missing or short record reads as all-zero registers.
  SENDCMDINPARAMS request{};
  if (input != nullptr && inputLength >= kRequestLength)
    std::memcpy(&request, input, kRequestLength);
  return request.irDriveRegs;
}

// Which request a control code and its record carry, as far as a driver tells them apart.
SmartRequest KindOf(std::uint32_t controlCode, const void* input, std::uint32_t inputLength) {
  // Each control code other than these two is classed by its registers, as a receive would be.
  if (controlCode == kSmartGetVersion) return SmartRequest::Version;
  if (controlCode == kSmartSendDriveCommand) return SmartRequest::Enable;
  const IDEREGS regs = RegistersOf(input, inputLength);
  // Every command other than S.M.A.R.T. counts as Identify. Any features other than the threshold
  // read count as Attributes.
  if (regs.bCommandReg != kSmartCmd) return SmartRequest::Identify;
  return regs.bFeaturesReg == kReadThresholds ? SmartRequest::Thresholds : SmartRequest::Attributes;
}

}  // namespace

Sector MakeIdentifySector(const IdentifyFields& fields) {
  Sector sector{};
  // Byte offsets 2, 6 and 12 are words 1, 3 and 6. The strings start at words 10, 23 and 27: 20
  // characters of serial, 8 of firmware and 40 of model.
  PutWord(sector, 2, fields.cylinders);
  PutWord(sector, 6, fields.heads);
  PutWord(sector, 12, fields.sectorsPerTrack);
  PutAtaString(sector, 20, 20, fields.serial);
  PutAtaString(sector, 46, 8, fields.firmware);
  PutAtaString(sector, 54, 40, fields.model);
  return sector;
}

Sector MakeAttributeSector(const std::vector<AttributeRow>& rows) {
  Sector sector{};
  sector[0] = 0x10;  // table revision
  // Rows past the thirtieth are dropped. Unused entries stay zero, which reads as the empty entry
  // that ends the walk.
  for (std::size_t i = 0; i < rows.size() && i < 30; ++i) {
    const std::size_t at = EntryOffset(i);
    sector[at] = rows[i].id;
    sector[at + 1] = 0x33;  // flags: pre-failure warning, online collection
    sector[at + 3] = rows[i].value;
    sector[at + 4] = rows[i].worst;
    // The raw bytes go into the entry from byte 5 onwards.
    std::copy(rows[i].raw.begin(), rows[i].raw.end(), sector.begin() + at + 5);
  }
  return sector;
}

Sector MakeThresholdSector(const std::vector<AttributeRow>& rows) {
  Sector sector{};
  sector[0] = 0x10;
  for (std::size_t i = 0; i < rows.size() && i < 30; ++i) {
    sector[EntryOffset(i)] = rows[i].id;
    // The id and threshold are stored at the same entry offsets as the attribute table, so entry i
    // in one table lines up with entry i in the other.
    sector[EntryOffset(i) + 1] = rows[i].threshold;
  }
  return sector;
}

EmulatedDrive EmulatedDrive::Make(const IdentifyFields& fields,
                                  const std::vector<AttributeRow>& rows) {
  EmulatedDrive drive;
  drive.identify = MakeIdentifySector(fields);
  drive.attributes = MakeAttributeSector(rows);
  drive.thresholds = MakeThresholdSector(rows);
  return drive;
}

std::string EmulatedDriveSet::PathOf(std::uint8_t number) {
  return kPhysicalDrive + std::to_string(number);
}

EmulatedDrive& EmulatedDriveSet::add(std::uint8_t number, EmulatedDrive drive) {
  return add(PathOf(number), std::move(drive));
}

EmulatedDrive& EmulatedDriveSet::add(const std::string& path, EmulatedDrive drive) {
  // Adding at an existing path replaces that drive. This lets a test change a drive's answers
  // between refills and adjust the returned drive afterwards.
  return drives_[path] = std::move(drive);
}

DeviceHandle EmulatedDriveSet::openDevice(const std::string& path) {
  // An unknown path gets the invalid handle and is not counted as an open.
  if (drives_.count(path) == 0) return kInvalidDeviceHandle;
  const auto handle = reinterpret_cast<DeviceHandle>(nextHandle_);
  // Handles step by 4 and are never reused, so a stale handle cannot match a newer open.
  nextHandle_ += 4;
  handles_[handle] = path;
  ++opens_;
  return handle;
}

void EmulatedDriveSet::closeDevice(DeviceHandle device) {
  // Closing a handle that is unknown or already closed counts as a bad close.
  if (handles_.erase(device) == 0) ++badCloses_;
}

bool EmulatedDriveSet::deviceIoControl(DeviceHandle device, std::uint32_t controlCode,
                                       const void* input, std::uint32_t inputLength, void* output,
                                       std::uint32_t outputLength, std::uint32_t& bytesReturned) {
  RecordedRequest record;
  record.controlCode = controlCode;
  record.inputLength = inputLength;
  record.outputLength = outputLength;
  // The input bytes are copied before any check, so even rejected requests can be inspected later.
  if (input != nullptr) {
    const auto* bytes = static_cast<const std::uint8_t*>(input);
    record.input.assign(bytes, bytes + inputLength);
  }
  // For an unknown handle the record keeps an empty path, and its default succeeded value is both
  // stored and returned.
  const auto open = handles_.find(device);
  if (open != handles_.end()) {
    record.path = open->second;
    const EmulatedDrive& drive = drives_.at(open->second);
    // A partial answer is looked up by the kind of request, as KindOf tells it.
    const auto partial = drive.partial.find(KindOf(controlCode, input, inputLength));
    if (partial != drive.partial.end()) {
      record.succeeded = answerPartly(open->second, drive, partial->second, controlCode, input,
                                      inputLength, output, outputLength, bytesReturned);
    } else {
      record.succeeded = answer(open->second, drive, controlCode, input, inputLength, output,
                                outputLength, bytesReturned);
    }
  }
  requests_.push_back(std::move(record));
  return requests_.back().succeeded;
}

// Builds the whole answer aside and copies it out only on success, so a failing request leaves
// the caller's record exactly as it was.
bool EmulatedDriveSet::answer(const std::string& path, const EmulatedDrive& drive,
                              std::uint32_t controlCode, const void* input,
                              std::uint32_t inputLength, void* output, std::uint32_t outputLength,
                              std::uint32_t& bytesReturned) const {
  if (output == nullptr) return false;

  if (controlCode == kSmartGetVersion) {
    // The version answer fails when the caller's buffer is too small or when the test marks it
    // failing.
    if (outputLength < sizeof(GETVERSIONINPARAMS) || Fails(drive, SmartRequest::Version)) {
      return false;
    }
    GETVERSIONINPARAMS version{};
    version.bVersion = 1;
    version.bRevision = 1;
    version.bIDEDeviceMap = DeviceMapOf(path, drive);
    version.fCapabilities = 7;  // ATA identify, ATAPI identify, S.M.A.R.T. commands
    std::memcpy(output, &version, sizeof version);
    bytesReturned = sizeof version;
    return true;
  }

  // Only the send and receive codes carry a command record, and the record must be whole.
  if (controlCode != kSmartSendDriveCommand && controlCode != kSmartRcvDriveData) return false;
  if (input == nullptr || inputLength < kRequestLength) return false;
  SENDCMDINPARAMS request{};
  std::memcpy(&request, input, kRequestLength);
  const IDEREGS& regs = request.irDriveRegs;
  // S.M.A.R.T. commands count only with the cylinder registers set to their signature values.
  const bool smartSignature = regs.bCylLowReg == kSmartCylLow && regs.bCylHighReg == kSmartCylHi;

  if (controlCode == kSmartSendDriveCommand) {
    if (outputLength < kEnableAnswerLength || regs.bCommandReg != kSmartCmd ||
        regs.bFeaturesReg != kEnableSmart || !smartSignature ||
        Fails(drive, SmartRequest::Enable)) {
      return false;
    }
    // The enable answer is a zeroed head with no data behind it.
    std::memset(output, 0, kEnableAnswerLength);
    bytesReturned = kEnableAnswerLength;
    return true;
  }

  const Sector* data = nullptr;
  if (regs.bCommandReg == kIdCmd || regs.bCommandReg == kAtapiIdCmd) {
    // An ATA drive answers only the ATA identify command, and an ATAPI drive only the ATAPI one.
    const bool answers = (regs.bCommandReg == kAtapiIdCmd) == drive.atapi;
    if (answers && !Fails(drive, SmartRequest::Identify)) data = &drive.identify;
  } else if (regs.bCommandReg == kSmartCmd && smartSignature) {
    if (regs.bFeaturesReg == kReadAttributes && !Fails(drive, SmartRequest::Attributes)) {
      data = &drive.attributes;
    } else if (regs.bFeaturesReg == kReadThresholds && !Fails(drive, SmartRequest::Thresholds)) {
      data = &drive.thresholds;
    }
  }
  // The caller's declared buffer must also hold a whole sector.
  if (data == nullptr || outputLength < kDataAnswerLength || request.cBufferSize < kSectorSize) {
    return false;
  }
  std::uint8_t answer[kDataAnswerLength] = {};
  const std::uint32_t size = kSectorSize;
  // The answer's first four bytes hold the sector size in host byte order. The sector follows the
  // head of kEnableAnswerLength bytes.
  std::memcpy(answer, &size, sizeof size);
  std::memcpy(answer + kEnableAnswerLength, data->data(), kSectorSize);
  std::memcpy(output, answer, sizeof answer);
  bytesReturned = kDataAnswerLength;
  return true;
}

// The whole answer the drive would give (a failing one built as if it had succeeded), of which
// only the partial answer's bytes reach the caller, with its count and its error bytes.
bool EmulatedDriveSet::answerPartly(const std::string& path, const EmulatedDrive& drive,
                                    const PartialAnswer& partial, std::uint32_t controlCode,
                                    const void* input, std::uint32_t inputLength, void* output,
                                    std::uint32_t outputLength,
                                    std::uint32_t& bytesReturned) const {
  if (output == nullptr) return false;
  // Built as if the drive answered whichever identify command it is sent, so that there are
  // bytes to cut short.
  EmulatedDrive whole = drive;
  // Failures are cleared so that the whole answer can still be built for cutting.
  whole.failing.clear();
  whole.atapi = RegistersOf(input, inputLength).bCommandReg == kAtapiIdCmd;
  // The scratch buffer holds at least a full data answer, so the error bytes and the copy below
  // stay in range. A whole answer that cannot be built leaves it zero.
  std::vector<std::uint8_t> bytes(std::max<std::uint32_t>(outputLength, kDataAnswerLength), 0);
  std::uint32_t wholeCount = 0;
  answer(path, whole, controlCode, input, inputLength, bytes.data(), outputLength, wholeCount);
  // Every answer except the version answer gets the driver's error bytes written into its status.
  if (controlCode != kSmartGetVersion && bytes.size() >= kEnableAnswerLength) {
    bytes[offsetof(SENDCMDOUTPARAMS, DriverStatus) + offsetof(DRIVERSTATUS, bDriverError)] =
        partial.driverError;
    bytes[offsetof(SENDCMDOUTPARAMS, DriverStatus) + offsetof(DRIVERSTATUS, bIDEError)] =
        partial.ideError;
  }
  // Only the partial answer's written bytes are copied. A count of 0 leaves the caller's buffer
  // untouched.
  std::memcpy(output, bytes.data(), std::min(partial.written, outputLength));
  // The count reported is the partial answer's own and can differ from the bytes written. The call
  // always claims success.
  bytesReturned = partial.reported;
  return true;
}

}  // namespace ombrelis::test
