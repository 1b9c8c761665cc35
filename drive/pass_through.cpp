#include "drive/pass_through.h"

#include <algorithm>
#include <cstring>

namespace ombrelis {

TIdentifyAnswer IdentifyBuffer{};
TAttributeAnswer AttrBuffer{};
TThresholdAnswer ThresholdBuffer{};

namespace {

struct Registers {
  std::uint32_t bufferSize;
  std::uint8_t features;
  std::uint8_t cylLow;
  std::uint8_t cylHigh;
  std::uint8_t command;
};

// Writes exactly the fields a request sets; everything else in the record stays as the caller
// cleared it.
void fillRequest(SENDCMDINPARAMS& request, const Registers& registers, std::uint8_t drive) {
  request.cBufferSize = registers.bufferSize;
  request.irDriveRegs.bFeaturesReg = registers.features;
  request.irDriveRegs.bSectorCountReg = 1;
  request.irDriveRegs.bSectorNumberReg = 1;
  request.irDriveRegs.bCylLowReg = registers.cylLow;
  request.irDriveRegs.bCylHighReg = registers.cylHigh;
  request.irDriveRegs.bDriveHeadReg = static_cast<std::uint8_t>(0xA0 + 0x10 * (drive & 1));
  request.irDriveRegs.bCommandReg = registers.command;
  request.bDriveNumber = drive;
}

bool sendRequest(DeviceHandle device, std::uint32_t controlCode, const SENDCMDINPARAMS& request,
                 void* answer, std::uint32_t answerLength, std::uint32_t& bytesReturned) {
  return platform::Seam<IDeviceIo>::get().deviceIoControl(
      device, controlCode, &request, kRequestLength, answer, answerLength, bytesReturned);
}

// Some drivers report success for a command the drive refused, with the error in the status
// or with fewer bytes than asked for.
bool reportsError(const DRIVERSTATUS& status) {
  return status.bDriverError != 0 || status.bIDEError != 0;
}

// The answer is received aside and its first `answerLength` bytes copied out only when the
// request succeeded with at least `minimumBytes` back and no error in the status, so a failed
// request leaves `answer` as it was, also when the driver wrote part of it.
template <typename Answer>
bool receiveAside(DeviceHandle device, std::uint32_t controlCode, const SENDCMDINPARAMS& request,
                  Answer& answer, std::uint32_t answerLength, std::uint32_t minimumBytes,
                  std::uint32_t& bytesReturned) {
  Answer received{};
  if (!sendRequest(device, controlCode, request, &received, answerLength, bytesReturned) ||
      bytesReturned < minimumBytes || reportsError(received.DriverStatus)) {
    return false;
  }
  std::memcpy(&answer, &received, answerLength);
  return true;
}

// A data request counts only when all 528 bytes came back without an error.
template <typename Answer>
bool receiveData(DeviceHandle device, const SENDCMDINPARAMS& request, Answer& answer,
                 std::uint32_t& bytesReturned) {
  static_assert(sizeof(Answer) == kDataAnswerLength);
  return receiveAside(device, kSmartRcvDriveData, request, answer, kDataAnswerLength,
                      kDataAnswerLength, bytesReturned);
}

}  // namespace

std::string drivePath(std::uint8_t Drive) {
  return kDrivePathPrefix + std::to_string(Drive);
}

bool requestVersion(DeviceHandle Device, GETVERSIONINPARAMS& Answer) {
  // Only the device map is read: an answer that stops before it counts as failed.
  constexpr std::uint32_t kNeeded = offsetof(GETVERSIONINPARAMS, bIDEDeviceMap) + 1;
  GETVERSIONINPARAMS received{};
  std::uint32_t bytesReturned = 0;
  if (!platform::Seam<IDeviceIo>::get().deviceIoControl(
          Device, kSmartGetVersion, nullptr, 0, &received, sizeof received, bytesReturned) ||
      bytesReturned < kNeeded) {
    return false;
  }
  std::memcpy(&Answer, &received, std::min<std::uint32_t>(bytesReturned, sizeof Answer));
  return true;
}

std::uint8_t identifyCommand(const GETVERSIONINPARAMS& Version, std::uint8_t Drive) {
  // Shifted by 8 or more the map holds no bit: IDENTIFY DEVICE.
  const bool packet = Drive < 8 && ((Version.bIDEDeviceMap >> Drive) & 0x10) != 0;
  return packet ? kAtapiIdCmd : kIdCmd;
}

bool RequestSmartEnable(DeviceHandle Device, SENDCMDINPARAMS& Request, SENDCMDOUTPARAMS& Answer,
                        std::uint8_t Drive, std::uint32_t& BytesReturned) {
  fillRequest(Request, {0, kEnableSmart, kSmartCylLow, kSmartCylHi, kSmartCmd}, Drive);
  // The answer carries no data, only the status: its head alone is asked for and copied out.
  return receiveAside(Device, kSmartSendDriveCommand, Request, Answer, kEnableAnswerLength, 0,
                      BytesReturned);
}

bool RequestIdentify(DeviceHandle Device, SENDCMDINPARAMS& Request, TIdentifyAnswer& Answer,
                     std::uint8_t Command, std::uint8_t Drive, std::uint32_t& BytesReturned) {
  fillRequest(Request, {kSectorSize, 0, 0, 0, Command}, Drive);
  return receiveData(Device, Request, Answer, BytesReturned);
}

bool RequestAttributes(DeviceHandle Device, SENDCMDINPARAMS& Request, TAttributeAnswer& Answer,
                       std::uint8_t Drive) {
  fillRequest(Request, {kSectorSize, kReadAttributes, kSmartCylLow, kSmartCylHi, kSmartCmd}, Drive);
  std::uint32_t bytesReturned = 0;
  return receiveData(Device, Request, Answer, bytesReturned);
}

bool RequestThresholds(DeviceHandle Device, SENDCMDINPARAMS& Request, TThresholdAnswer& Answer,
                       std::uint8_t Drive) {
  fillRequest(Request, {kSectorSize, kReadThresholds, kSmartCylLow, kSmartCylHi, kSmartCmd}, Drive);
  std::uint32_t bytesReturned = 0;
  return receiveData(Device, Request, Answer, bytesReturned);
}

}  // namespace ombrelis
