// The S.M.A.R.T. pass-through requests: the records that travel with them (defined here with the
// platform's layouts, so that the same code builds without <windows.h>), the three global answer
// buffers and the four request operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "drive/device_io.h"

namespace ombrelis {

// The platform headers define these names as macros, so the constants carry their own names.
constexpr std::uint32_t kSmartGetVersion = 0x74080;
constexpr std::uint32_t kSmartSendDriveCommand = 0x7C084;
constexpr std::uint32_t kSmartRcvDriveData = 0x7C088;

constexpr std::uint8_t kIdCmd = 0xEC;       // IDENTIFY DEVICE
constexpr std::uint8_t kAtapiIdCmd = 0xA1;  // IDENTIFY PACKET DEVICE
constexpr std::uint8_t kSmartCmd = 0xB0;
constexpr std::uint8_t kEnableSmart = 0xD8;
constexpr std::uint8_t kReadAttributes = 0xD0;
constexpr std::uint8_t kReadThresholds = 0xD1;
constexpr std::uint8_t kSmartCylLow = 0x4F;
constexpr std::uint8_t kSmartCylHi = 0xC2;

// A request record goes to the driver without its one-byte bBuffer.
constexpr std::uint32_t kRequestLength = 32;
constexpr std::uint32_t kEnableAnswerLength = 16;
constexpr std::uint32_t kDataAnswerLength = 528;
constexpr std::uint32_t kSectorSize = 512;
constexpr std::size_t kAttributeEntryCount = 30;

#pragma pack(push, 1)

struct GETVERSIONINPARAMS {
  std::uint8_t bVersion;
  std::uint8_t bRevision;
  std::uint8_t bReserved;
  std::uint8_t bIDEDeviceMap;
  std::uint32_t fCapabilities;
  std::uint32_t dwReserved[4];
};

struct IDEREGS {
  std::uint8_t bFeaturesReg;
  std::uint8_t bSectorCountReg;
  std::uint8_t bSectorNumberReg;
  std::uint8_t bCylLowReg;
  std::uint8_t bCylHighReg;
  std::uint8_t bDriveHeadReg;
  std::uint8_t bCommandReg;
  std::uint8_t bReserved;
};

struct SENDCMDINPARAMS {
  std::uint32_t cBufferSize;
  IDEREGS irDriveRegs;
  std::uint8_t bDriveNumber;
  std::uint8_t bReserved[3];
  std::uint32_t dwReserved[4];
  std::uint8_t bBuffer[1];
};

struct DRIVERSTATUS {
  std::uint8_t bDriverError;
  std::uint8_t bIDEError;
  std::uint8_t bReserved[2];
  std::uint32_t dwReserved[2];
};

// The enable answer: the 16-byte head and one data byte.
struct SENDCMDOUTPARAMS {
  std::uint32_t cBufferSize;
  DRIVERSTATUS DriverStatus;
  std::uint8_t bBuffer[1];
};

// IDENTIFY DEVICE data; strings arrive with the two bytes of every word swapped.
struct TIdentifyBlock {
  std::uint16_t GeneralConfiguration;
  std::uint16_t Cylinders;
  std::uint16_t Reserved2;
  std::uint16_t Heads;
  std::uint16_t Obsolete4[2];
  std::uint16_t SectorsPerTrack;
  std::uint16_t Vendor7[3];
  char SerialNumber[20];
  std::uint16_t Obsolete20[3];
  char FirmwareRev[8];
  char ModelNumber[40];
  std::uint16_t Words47To255[209];
};

struct TAttributeEntry {
  std::uint8_t Id;
  std::uint16_t Flags;
  std::uint8_t Value;
  std::uint8_t Worst;
  std::uint8_t RawValue[6];
  std::uint8_t Reserved;
};

struct TAttributeTable {
  std::uint16_t Revision;
  TAttributeEntry Entries[kAttributeEntryCount];
  std::uint8_t Rest[150];
};

struct TThresholdEntry {
  std::uint8_t Id;
  std::uint8_t Threshold;
  std::uint8_t Reserved[10];
};

struct TThresholdTable {
  std::uint16_t Revision;
  TThresholdEntry Entries[kAttributeEntryCount];
  std::uint8_t Rest[150];
};

// A data answer: the SENDCMDOUTPARAMS head followed by the 512 bytes of the sector.
template <typename Data>
struct TDataAnswer {
  std::uint32_t cBufferSize;
  DRIVERSTATUS DriverStatus;
  Data bBuffer;
};

#pragma pack(pop)

using TIdentifyAnswer = TDataAnswer<TIdentifyBlock>;
using TAttributeAnswer = TDataAnswer<TAttributeTable>;
using TThresholdAnswer = TDataAnswer<TThresholdTable>;

static_assert(sizeof(GETVERSIONINPARAMS) == 24);
static_assert(offsetof(GETVERSIONINPARAMS, bIDEDeviceMap) == 3);
static_assert(sizeof(IDEREGS) == 8);
static_assert(sizeof(SENDCMDINPARAMS) == 33);
static_assert(offsetof(SENDCMDINPARAMS, bBuffer) == kRequestLength);
static_assert(sizeof(DRIVERSTATUS) == 12);
static_assert(sizeof(SENDCMDOUTPARAMS) == 17);
static_assert(offsetof(SENDCMDOUTPARAMS, bBuffer) == kEnableAnswerLength);
static_assert(sizeof(TIdentifyBlock) == kSectorSize);
static_assert(offsetof(TIdentifyBlock, Cylinders) == 2);
static_assert(offsetof(TIdentifyBlock, Heads) == 6);
static_assert(offsetof(TIdentifyBlock, SectorsPerTrack) == 12);
static_assert(offsetof(TIdentifyBlock, SerialNumber) == 20);
static_assert(offsetof(TIdentifyBlock, FirmwareRev) == 46);
static_assert(offsetof(TIdentifyBlock, ModelNumber) == 54);
static_assert(sizeof(TAttributeEntry) == 12);
static_assert(offsetof(TAttributeEntry, Value) == 3);
static_assert(offsetof(TAttributeEntry, RawValue) == 5);
static_assert(sizeof(TAttributeTable) == kSectorSize);
static_assert(offsetof(TAttributeTable, Entries) == 2);
static_assert(sizeof(TThresholdEntry) == 12);
static_assert(sizeof(TThresholdTable) == kSectorSize);
static_assert(offsetof(TThresholdTable, Entries) == 2);
static_assert(sizeof(TIdentifyAnswer) == kDataAnswerLength);
static_assert(sizeof(TAttributeAnswer) == kDataAnswerLength);
static_assert(sizeof(TThresholdAnswer) == kDataAnswerLength);
static_assert(offsetof(TIdentifyAnswer, bBuffer) == kEnableAnswerLength);

// The answers of the last successful requests, whichever drive they came from; a failed
// request (also one the driver reports as done without the whole answer, or with an error in
// its status) leaves its buffer as it was.
extern TIdentifyAnswer IdentifyBuffer;
extern TAttributeAnswer AttrBuffer;
extern TThresholdAnswer ThresholdBuffer;

// The device path of a drive: this prefix and the drive number in decimal.
constexpr char kDrivePathPrefix[] = "\\\\.\\PhysicalDrive";
std::string drivePath(std::uint8_t Drive);

// The version query: fills `Answer` (which the caller clears); true when the driver answered
// with at least the device map. A failed query leaves `Answer` as it was.
bool requestVersion(DeviceHandle Device, GETVERSIONINPARAMS& Answer);

// IDENTIFY PACKET DEVICE when the driver maps drive `Drive` as a packet device, otherwise
// IDENTIFY DEVICE.
std::uint8_t identifyCommand(const GETVERSIONINPARAMS& Version, std::uint8_t Drive);

// Each request fills the caller's record (which the caller clears once per sequence), sends it
// and returns whether the driver accepted it: the call succeeded, its status reports no error
// and, for the three data requests, all 528 bytes came back. Only then is `Answer` written.
bool RequestSmartEnable(DeviceHandle Device, SENDCMDINPARAMS& Request, SENDCMDOUTPARAMS& Answer,
                        std::uint8_t Drive, std::uint32_t& BytesReturned);
bool RequestIdentify(DeviceHandle Device, SENDCMDINPARAMS& Request, TIdentifyAnswer& Answer,
                     std::uint8_t Command, std::uint8_t Drive, std::uint32_t& BytesReturned);
bool RequestAttributes(DeviceHandle Device, SENDCMDINPARAMS& Request, TAttributeAnswer& Answer,
                       std::uint8_t Drive);
bool RequestThresholds(DeviceHandle Device, SENDCMDINPARAMS& Request, TThresholdAnswer& Answer,
                       std::uint8_t Drive);

}  // namespace ombrelis
