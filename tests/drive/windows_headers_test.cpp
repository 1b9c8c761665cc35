// The drive records and constants next to the platform's own: both sets of headers build in one
// translation unit, and the layouts and values agree.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstddef>

#include "drive/device_io.h"
#include "drive/drive_queries.h"
#include "drive/pass_through.h"
#include "drive/smart.h"

namespace {

// Each ombrelis constant must equal the platform macro for the same code or command byte, so a
// wrong value stops the build.
static_assert(ombrelis::kSmartGetVersion == SMART_GET_VERSION);
static_assert(ombrelis::kSmartSendDriveCommand == SMART_SEND_DRIVE_COMMAND);
static_assert(ombrelis::kSmartRcvDriveData == SMART_RCV_DRIVE_DATA);
static_assert(ombrelis::kIdCmd == ID_CMD);
static_assert(ombrelis::kAtapiIdCmd == ATAPI_ID_CMD);
static_assert(ombrelis::kSmartCmd == SMART_CMD);
static_assert(ombrelis::kEnableSmart == ENABLE_SMART);
static_assert(ombrelis::kReadAttributes == READ_ATTRIBUTES);
static_assert(ombrelis::kReadThresholds == READ_THRESHOLDS);
static_assert(ombrelis::kSmartCylLow == SMART_CYL_LOW);
static_assert(ombrelis::kSmartCylHi == SMART_CYL_HI);

// Sizes and field offsets must match, so a buffer laid out by the ombrelis records reads the same
// as one laid out by the platform's records; a packing difference would move bIDEDeviceMap,
// irDriveRegs, bDriveNumber or bBuffer.
static_assert(sizeof(ombrelis::GETVERSIONINPARAMS) == sizeof(::GETVERSIONINPARAMS));
static_assert(offsetof(ombrelis::GETVERSIONINPARAMS, bIDEDeviceMap) ==
              offsetof(::GETVERSIONINPARAMS, bIDEDeviceMap));
static_assert(sizeof(ombrelis::IDEREGS) == sizeof(::IDEREGS));
static_assert(sizeof(ombrelis::SENDCMDINPARAMS) == sizeof(::SENDCMDINPARAMS));
static_assert(offsetof(ombrelis::SENDCMDINPARAMS, irDriveRegs) ==
              offsetof(::SENDCMDINPARAMS, irDriveRegs));
static_assert(offsetof(ombrelis::SENDCMDINPARAMS, bDriveNumber) ==
              offsetof(::SENDCMDINPARAMS, bDriveNumber));
static_assert(offsetof(ombrelis::SENDCMDINPARAMS, bBuffer) == offsetof(::SENDCMDINPARAMS, bBuffer));
static_assert(sizeof(ombrelis::DRIVERSTATUS) == sizeof(::DRIVERSTATUS));
static_assert(sizeof(ombrelis::SENDCMDOUTPARAMS) == sizeof(::SENDCMDOUTPARAMS));
static_assert(offsetof(ombrelis::SENDCMDOUTPARAMS, bBuffer) ==
              offsetof(::SENDCMDOUTPARAMS, bBuffer));

// INVALID_HANDLE_VALUE is a pointer made by a cast, which is not a constant expression, so this
// comparison runs as a test instead of a static_assert.
TEST(WindowsHeaders, InvalidDeviceHandleIsThePlatformsInvalidHandle) {
  EXPECT_EQ(ombrelis::kInvalidDeviceHandle, INVALID_HANDLE_VALUE);
}

}  // namespace
