/*
 * Tests the request layer below the drive queries. It covers the control code, input record and
 * output length of each request a drive receives, and the choice between the identify and packet
 * identify commands from the version answer's device map. It also covers what happens to the
 * global answer buffers when a request fails or the driver reports an answer that is not whole.
 * Requests go out through GetTempInfo and GetDriveModel, or directly on a DeviceFile opened on an
 * emulated drive. A temperature query sends version, enable, identify, attributes and thresholds
 * in that order, and the model query stops after identify.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "EmulatedDrive.h"
#include "drive/drive_queries.h"
#include "drive/pass_through.h"

namespace ombrelis {
namespace {

using test::EmulatedDrive;
using test::EmulatedDriveSet;
using test::RecordedRequest;
using test::SmartRequest;

// The only attribute is the temperature entry with raw 41, so a temperature of 41 shows that the
// attribute and threshold answers reached the query.
EmulatedDrive SomeDrive() {
  test::AttributeRow temperature;
  temperature.id = 194;
  temperature.value = 100;
  temperature.worst = 90;
  temperature.raw = {41, 0};
  return EmulatedDrive::Make({"SOME DRIVE", "SERIAL", "FW1"}, {temperature});
}

// The 32 bytes of a request record as the driver must receive them.
std::vector<std::uint8_t> RecordBytes(std::uint32_t bufferSize, std::uint8_t features,
                                      std::uint8_t cylLow, std::uint8_t cylHigh,
                                      std::uint8_t driveHead, std::uint8_t command,
                                      std::uint8_t drive) {
  // The record is 32 bytes. The buffer size is a little-endian 32-bit count at bytes 0 to 3 (only
  // its low two bytes are set, as no size here passes 512). The register bytes sit at 4 to 11,
  // from features to the reserved byte, the drive number at 12, and zeros follow.
  std::vector<std::uint8_t> bytes(32, 0);
  bytes[0] = bufferSize & 0xFF;
  bytes[1] = (bufferSize >> 8) & 0xFF;
  bytes[4] = features;
  bytes[5] = 1;  // sector count
  bytes[6] = 1;  // sector number
  bytes[7] = cylLow;
  bytes[8] = cylHigh;
  bytes[9] = driveHead;
  bytes[10] = command;
  bytes[12] = drive;
  return bytes;
}

void ExpectRequest(const RecordedRequest& request, std::uint32_t code,
                   const std::vector<std::uint8_t>& input, std::uint32_t outputLength) {
  // Every record request sends the full 32-byte record and must have succeeded.
  EXPECT_EQ(request.controlCode, code);
  EXPECT_EQ(request.inputLength, 32u);
  EXPECT_EQ(request.input, input);
  EXPECT_EQ(request.outputLength, outputLength);
  EXPECT_TRUE(request.succeeded);
}

TEST(PassThrough, RegistersAndLengthsAsSentForDrivesZeroToThree) {
  // Drive head register by drive number: 0xA0 for drives 0 and 2, 0xB0 for drives 1 and 3.
  const std::uint8_t kDriveHead[] = {0xA0, 0xB0, 0xA0, 0xB0};
  for (bool atapi : {false, true}) {
    for (std::uint8_t drive = 0; drive < 4; ++drive) {
      SCOPED_TRACE(testing::Message() << "drive " << int(drive) << (atapi ? " ATAPI" : " ATA"));
      EmulatedDriveSet drives;
      drives.add(drive, SomeDrive()).atapi = atapi;
      TTempInfo info{};
      GetTempInfo(drive, info);
      EXPECT_EQ(info.Temperature, 41);

      const auto& sent = drives.requests();
      ASSERT_EQ(sent.size(), 5u);
      // The version query sends no record and reads a 24-byte answer.
      EXPECT_EQ(sent[0].controlCode, 0x74080u);
      EXPECT_EQ(sent[0].inputLength, 0u);
      EXPECT_TRUE(sent[0].input.empty());
      EXPECT_EQ(sent[0].outputLength, 24u);
      const std::uint8_t head = kDriveHead[drive];
      const std::uint8_t identify = atapi ? 0xA1 : 0xEC;
      // Enable has its own control code, buffer size 0 and a 16-byte output. Identify, attributes
      // and thresholds share one control code and read 528 bytes, the 16-byte head plus a 512-byte
      // sector. The identify command is 0xA1 for a packet drive and 0xEC otherwise.
      ExpectRequest(sent[1], 0x7C084, RecordBytes(0, 0xD8, 0x4F, 0xC2, head, 0xB0, drive), 16);
      ExpectRequest(sent[2], 0x7C088, RecordBytes(512, 0, 0, 0, head, identify, drive), 528);
      ExpectRequest(sent[3], 0x7C088, RecordBytes(512, 0xD0, 0x4F, 0xC2, head, 0xB0, drive), 528);
      ExpectRequest(sent[4], 0x7C088, RecordBytes(512, 0xD1, 0x4F, 0xC2, head, 0xB0, drive), 528);
      for (const auto& request : sent) EXPECT_EQ(request.path, EmulatedDriveSet::PathOf(drive));

      // The model query stops after the identify request.
      drives.clearRequests();
      EXPECT_EQ(GetDriveModel(drive).substr(0, 10), "SOME DRIVE");
      // Version, enable and identify only.
      ASSERT_EQ(drives.requests().size(), 3u);
      EXPECT_EQ(drives.requests()[2].input, RecordBytes(512, 0, 0, 0, head, identify, drive));
    }
  }
}

TEST(PassThrough, DevicePathIsPhysicalDriveAndTheNumberInDecimal) {
  // The number is written without padding, so 200 gives three digits.
  EXPECT_EQ(drivePath(0), "\\\\.\\PhysicalDrive0");
  EXPECT_EQ(drivePath(3), "\\\\.\\PhysicalDrive3");
  EXPECT_EQ(drivePath(200), "\\\\.\\PhysicalDrive200");
}

TEST(PassThrough, IdentifyCommandFollowsTheDeviceMapShiftedByTheDriveNumber) {
  struct Case {
    std::uint8_t map;
    std::uint8_t drive;
    std::uint8_t command;
  };
  // Bit 4 + drive of the map selects the packet command 0xA1. Map 0x20 for drive 1 has bit 5 set
  // and gives 0xA1, map 0x10 for drive 1 has only bit 4 and gives 0xEC, and 0x0F never reaches bit
  // 4 for any drive 0 to 3.
  const Case cases[] = {{0x10, 0, 0xA1}, {0x10, 1, 0xEC}, {0x20, 1, 0xA1}, {0x20, 0, 0xEC},
                        {0x0F, 0, 0xEC}, {0x0F, 1, 0xEC}, {0x0F, 2, 0xEC}, {0x0F, 3, 0xEC},
                        {0x80, 3, 0xA1}, {0x40, 2, 0xA1}, {0xF0, 2, 0xA1}, {0x00, 0, 0xEC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << int(c.map) << " drive " << int(c.drive));
    EmulatedDriveSet drives;
    drives.add(c.drive, SomeDrive()).ideDeviceMap = c.map;
    GetDriveModel(c.drive);
    ASSERT_EQ(drives.requests().size(), 3u);
    // Byte 10 of the record is the command register.
    EXPECT_EQ(drives.requests()[2].input.at(10), c.command);
  }
}

TEST(PassThrough, FailedVersionQueryMeansIdentifyDeviceAndTheSequenceGoesOn) {
  EmulatedDriveSet drives;
  EmulatedDrive& drive = drives.add(0, SomeDrive());
  drive.ideDeviceMap = 0x10;
  // Map 0x10 would ask for the packet command on drive 0, so 0xEC shows the failed version answer
  // counted as map 0.
  drive.failing = {SmartRequest::Version};
  TTempInfo info{};
  GetTempInfo(0, info);
  ASSERT_EQ(drives.requests().size(), 5u);
  EXPECT_FALSE(drives.requests()[0].succeeded);
  EXPECT_EQ(drives.requests()[2].input.at(10), 0xEC);
  EXPECT_EQ(info.Temperature, 41);
}

// Sends one of the four requests into its global answer buffer (the enable answer into
// `enableAnswer`).
bool Send(SmartRequest kind, DeviceHandle device, SENDCMDINPARAMS& request,
          SENDCMDOUTPARAMS& enableAnswer, std::uint8_t drive, std::uint32_t& bytesReturned) {
  // Identify is always sent with command 0xEC here. Version has no request function of its own and
  // falls through to a test failure.
  switch (kind) {
    case SmartRequest::Enable:
      return RequestSmartEnable(device, request, enableAnswer, drive, bytesReturned);
    case SmartRequest::Identify:
      return RequestIdentify(device, request, IdentifyBuffer, 0xEC, drive, bytesReturned);
    case SmartRequest::Attributes:
      return RequestAttributes(device, request, AttrBuffer, drive);
    case SmartRequest::Thresholds:
      return RequestThresholds(device, request, ThresholdBuffer, drive);
    case SmartRequest::Version:
      break;
  }
  ADD_FAILURE() << "not a request operation";
  return false;
}

const char* NameOf(SmartRequest kind) {
  const char* const names[] = {"version", "enable", "identify", "attributes", "thresholds"};
  // Indexed by the enum's value, so the names follow the order version, enable, identify,
  // attributes, thresholds.
  return names[static_cast<int>(kind)];
}

// The four requests that send a record, in the order a query sends them.
constexpr SmartRequest kRequests[] = {SmartRequest::Enable, SmartRequest::Identify,
                                      SmartRequest::Attributes, SmartRequest::Thresholds};

// Each operation writes only cBufferSize, the seven registers and bDriveNumber.
TEST(PassThrough, EachRequestWritesOnlyItsFieldsOfTheRecord) {
  // Drive 1 is odd, so its drive head is 0xB0 (176), and identify uses 0xEC (236). The seven
  // registers run from features to command.
  struct Case {
    SmartRequest kind;
    std::uint32_t bufferSize;
    std::uint8_t registers[7];
    std::uint32_t bytesReturned;  // what the driver reports to the caller's count
  };
  const Case cases[] = {{SmartRequest::Enable, 0, {0xD8, 1, 1, 0x4F, 0xC2, 0xB0, 0xB0}, 16},
                        {SmartRequest::Identify, 512, {0, 1, 1, 0, 0, 176, 236}, 528},
                        {SmartRequest::Attributes, 512, {0xD0, 1, 1, 0x4F, 0xC2, 0xB0, 0xB0}, 0},
                        {SmartRequest::Thresholds, 512, {0xD1, 1, 1, 0x4F, 0xC2, 0xB0, 0xB0}, 0}};
  EmulatedDriveSet drives;
  drives.add(1, SomeDrive());
  DeviceFile device(drivePath(1));
  ASSERT_TRUE(device.isOpen());
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.kind));
    SENDCMDINPARAMS request;
    // Filling with 0x5A makes any byte written outside the expected fields visible, including the
    // reserved register byte checked below.
    std::memset(&request, 0x5A, sizeof request);
    SENDCMDOUTPARAMS enableAnswer{};
    std::uint32_t bytesReturned = 0;
    EXPECT_TRUE(Send(c.kind, device.handle(), request, enableAnswer, 1, bytesReturned));
    // The attribute and threshold requests keep their count to themselves.
    EXPECT_EQ(bytesReturned, c.bytesReturned);
    EXPECT_EQ(request.cBufferSize, c.bufferSize);
    const IDEREGS& r = request.irDriveRegs;
    const std::uint8_t sent[7] = {r.bFeaturesReg, r.bSectorCountReg, r.bSectorNumberReg,
                                  r.bCylLowReg,   r.bCylHighReg,     r.bDriveHeadReg,
                                  r.bCommandReg};
    EXPECT_EQ(std::vector<std::uint8_t>(sent, sent + 7),
              std::vector<std::uint8_t>(c.registers, c.registers + 7));
    EXPECT_EQ(request.bDriveNumber, 1);
    EXPECT_EQ(r.bReserved, 0x5A);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&request);
    // Bytes from 13 on, past the drive number, must keep the fill.
    for (std::size_t i = 13; i < sizeof request; ++i) EXPECT_EQ(bytes[i], 0x5A) << "byte " << i;
  }
}

TEST(PassThrough, FailedRequestLeavesItsAnswerByteForByte) {
  // Each round fails one of the four requests and sends all four on the same open handle.
  for (SmartRequest failing : kRequests) {
    SCOPED_TRACE(NameOf(failing));
    EmulatedDriveSet drives;
    drives.add(2, SomeDrive()).failing = {failing};
    DeviceFile device(drivePath(2));
    ASSERT_TRUE(device.isOpen());

    // Whatever the buffers held before, e.g. another drive's answers.
    std::uint8_t pattern = 0x11;
    auto fill = [&pattern](void* data, std::size_t size) {
      auto* bytes = static_cast<std::uint8_t*>(data);
      // Each byte gets pattern × 13 + 7 modulo 256 from the one before, starting from 0x11. This
      // lets a successful request, which must change its buffer, be told apart from one that wrote
      // nothing.
      for (std::size_t i = 0; i < size; ++i) bytes[i] = pattern = std::uint8_t(pattern * 13 + 7);
    };
    SENDCMDOUTPARAMS enableAnswer;
    fill(&enableAnswer, sizeof enableAnswer);
    fill(&IdentifyBuffer, sizeof IdentifyBuffer);
    fill(&AttrBuffer, sizeof AttrBuffer);
    fill(&ThresholdBuffer, sizeof ThresholdBuffer);
    const SENDCMDOUTPARAMS enableBefore = enableAnswer;
    const TIdentifyAnswer identifyBefore = IdentifyBuffer;
    const TAttributeAnswer attributesBefore = AttrBuffer;
    const TThresholdAnswer thresholdsBefore = ThresholdBuffer;
    auto unchanged = [&](SmartRequest kind) {
      switch (kind) {
        case SmartRequest::Enable:
          // Only the first 16 bytes of the enable answer are compared, the output length of its
          // request.
          return std::memcmp(&enableAnswer, &enableBefore, 16) == 0;
        case SmartRequest::Identify:
          return std::memcmp(&IdentifyBuffer, &identifyBefore, sizeof IdentifyBuffer) == 0;
        case SmartRequest::Attributes:
          return std::memcmp(&AttrBuffer, &attributesBefore, sizeof AttrBuffer) == 0;
        default:
          return std::memcmp(&ThresholdBuffer, &thresholdsBefore, sizeof ThresholdBuffer) == 0;
      }
    };

    SENDCMDINPARAMS request{};
    for (SmartRequest kind : kRequests) {
      std::uint32_t bytesReturned = 77;
      const bool ok = Send(kind, device.handle(), request, enableAnswer, 2, bytesReturned);
      EXPECT_EQ(ok, kind != failing) << NameOf(kind);
      // The failing request leaves its buffer as it was, and every other request changes its own.
      EXPECT_EQ(unchanged(kind), kind == failing) << NameOf(kind);
    }
  }
}

// Answers a driver reports as done although they are not whole. `enableOk`: what the enable
// request gives, which carries no data, so only an error in its status fails it.
struct PartialCase {
  const char* name;
  test::PartialAnswer answer;
  bool enableOk;
};

// In the last entry the driver writes the full 528 bytes but reports 527.
const PartialCase kPartialAnswers[] = {
    {"no byte", test::PartialAnswer::Nothing(), true},
    {"the head alone, with the driver's error", test::PartialAnswer::HeadWithError(), false},
    {"the head alone, without an error", test::PartialAnswer::Short(16), true},
    {"one byte short", test::PartialAnswer::Short(527), true},
    {"the first 100 bytes", test::PartialAnswer::Short(100), true},
    {"whole, the driver's error byte set", test::PartialAnswer::WholeWithError(1, 0), false},
    {"whole, the ATA error register set", test::PartialAnswer::WholeWithError(0, 0x04), false},
    {"written whole, counted short", {528, 527, 0, 0}, true},
};

TEST(PassThrough, AnswerThatIsNotWholeCountsAsFailedAndLeavesItsBuffer) {
  // Only the enable request may accept an answer that is not whole, and only when its status
  // carries no error. Identify, attributes and thresholds fail on every case here.
  for (const PartialCase& c : kPartialAnswers) {
    for (SmartRequest partial : kRequests) {
      SCOPED_TRACE(testing::Message() << NameOf(partial) << ": " << c.name);
      EmulatedDriveSet drives;
      drives.add(1, SomeDrive()).partial = {{partial, c.answer}};
      DeviceFile device(drivePath(1));
      ASSERT_TRUE(device.isOpen());

      // What the buffers held before, e.g. another drive's answers.
      SENDCMDOUTPARAMS enableAnswer;
      std::memset(&enableAnswer, 0xE5, sizeof enableAnswer);
      std::memset(&IdentifyBuffer, 0xA5, sizeof IdentifyBuffer);
      std::memset(&AttrBuffer, 0xB5, sizeof AttrBuffer);
      std::memset(&ThresholdBuffer, 0xC5, sizeof ThresholdBuffer);
      const SENDCMDOUTPARAMS enableBefore = enableAnswer;
      const TIdentifyAnswer identifyBefore = IdentifyBuffer;
      const TAttributeAnswer attributesBefore = AttrBuffer;
      const TThresholdAnswer thresholdsBefore = ThresholdBuffer;

      SENDCMDINPARAMS request{};
      std::uint32_t bytesReturned = 77;
      const bool ok = Send(partial, device.handle(), request, enableAnswer, 1, bytesReturned);
      const bool expected = partial == SmartRequest::Enable && c.enableOk;
      EXPECT_EQ(ok, expected);
      switch (partial) {
        case SmartRequest::Enable:
          // Enable changes its 16 bytes exactly when it succeeds.
          EXPECT_EQ(std::memcmp(&enableAnswer, &enableBefore, 16) == 0, !expected);
          EXPECT_EQ(enableAnswer.bBuffer[0], enableBefore.bBuffer[0]);  // never the driver's
          break;
        case SmartRequest::Identify:
          EXPECT_EQ(std::memcmp(&IdentifyBuffer, &identifyBefore, sizeof IdentifyBuffer), 0);
          break;
        case SmartRequest::Attributes:
          EXPECT_EQ(std::memcmp(&AttrBuffer, &attributesBefore, sizeof AttrBuffer), 0);
          break;
        default:
          EXPECT_EQ(std::memcmp(&ThresholdBuffer, &thresholdsBefore, sizeof ThresholdBuffer), 0);
      }
      // The request itself went out as always.
      ASSERT_EQ(drives.requests().size(), 1u);
      EXPECT_EQ(drives.requests()[0].outputLength, partial == SmartRequest::Enable ? 16u : 528u);
    }
  }
}

// Only the device map of the version answer is read, so the answer must reach it (byte 3).
TEST(PassThrough, VersionAnswerThatStopsBeforeTheDeviceMapCountsAsFailed) {
  struct Case {
    test::PartialAnswer answer;
    std::uint8_t command;
  };
  // Map 0x10 gives 0xA1 on drive 0 only when the answer reaches byte 3. Written 4 and counted 4 is
  // enough, while counted 3 fails even with 24 bytes written, and the query then falls back to
  // 0xEC.
  const Case cases[] = {{{24, 24}, 0xA1}, {{4, 4}, 0xA1},  {{24, 3}, 0xEC},
                        {{3, 3}, 0xEC},   {{24, 0}, 0xEC}, {{0, 0}, 0xEC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "written " << c.answer.written << ", counted " << c.answer.reported);
    EmulatedDriveSet drives;
    EmulatedDrive& drive = drives.add(0, SomeDrive());
    drive.ideDeviceMap = 0x10;  // drive 0 is a packet device
    drive.partial = {{SmartRequest::Version, c.answer}};
    GetDriveModel(0);
    ASSERT_EQ(drives.requests().size(), 3u);
    EXPECT_EQ(drives.requests()[2].input.at(10), c.command);
  }
}

TEST(PassThrough, SuccessfulRequestOverwritesAnotherDrivesAnswer) {
  EmulatedDriveSet drives;
  EmulatedDrive first = SomeDrive();
  EmulatedDrive second = SomeDrive();
  // Byte 2 of the attribute sector is the id of its first entry, just after the 2-byte head.
  second.attributes[2] = 9;  // first entry: attribute 9
  drives.add(0, first);
  drives.add(3, second);
  TTempInfo info{};
  GetTempInfo(0, info);
  EXPECT_EQ(AttrBuffer.bBuffer.Entries[0].Id, 194);
  GetTempInfo(3, info);
  EXPECT_EQ(AttrBuffer.bBuffer.Entries[0].Id, 9);
  // Drive 3's answers replace drive 0's in all three buffers, across all 512 bytes of each sector.
  EXPECT_EQ(0, std::memcmp(&AttrBuffer.bBuffer, second.attributes.data(), 512));
  EXPECT_EQ(0, std::memcmp(&ThresholdBuffer.bBuffer, second.thresholds.data(), 512));
  EXPECT_EQ(0, std::memcmp(&IdentifyBuffer.bBuffer, second.identify.data(), 512));
}

}  // namespace
}  // namespace ombrelis
