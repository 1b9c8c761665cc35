// The device layer the program starts with: the Win32 calls under Windows (here, Wine), a layer
// where nothing opens in the native build. Drive numbers that do not exist give no handle and
// the failure results.
#include <gtest/gtest.h>

#include <cstdint>

#include "EmulatedDrive.h"
#include "drive/drive_queries.h"
#include "temp_info_printing.h"

namespace ombrelis {
namespace {

// Passes every call on to the default layer and counts what came back.
class WatchedDeviceIo final : public IDeviceIo {
 public:
  explicit WatchedDeviceIo(IDeviceIo& inner) : inner_(inner) {}

  DeviceHandle openDevice(const std::string& path) override {
    ++opens;
    const DeviceHandle handle = inner_.openDevice(path);
    if (handle != kInvalidDeviceHandle) ++handlesGiven;
    return handle;
  }
  bool deviceIoControl(DeviceHandle device, std::uint32_t controlCode, const void* input,
                       std::uint32_t inputLength, void* output, std::uint32_t outputLength,
                       std::uint32_t& bytesReturned) override {
    const bool ok = inner_.deviceIoControl(device, controlCode, input, inputLength, output,
                                           outputLength, bytesReturned);
    successes += ok;
    return ok;
  }
  void closeDevice(DeviceHandle device) override {
    ++closes;
    inner_.closeDevice(device);
  }

  int opens = 0;
  int handlesGiven = 0;
  int successes = 0;
  int closes = 0;

 private:
  IDeviceIo& inner_;
};

TEST(DefaultDeviceLayer, DriveNumbersThatDoNotExistGiveNoHandleAndTheFailureResults) {
  WatchedDeviceIo watched(platform::Seam<ombrelis::IDeviceIo>::get());
  ScopedSeam<ombrelis::IDeviceIo> installed(watched);
  for (std::uint8_t drive : {37, 128, 200, 255}) {
    SCOPED_TRACE(int(drive));
    EXPECT_FALSE(DriveExists(drive));
    EXPECT_EQ(GetDriveModel(drive), "");
    TTempInfo info{1, 2, 3, 4};
    GetTempInfo(drive, info);
    EXPECT_EQ(info, (TTempInfo{-9999, -10000, 0, 0}));
  }
  EXPECT_EQ(watched.opens, 12);
  EXPECT_EQ(watched.handlesGiven, 0);
  EXPECT_EQ(watched.successes, 0);
  EXPECT_EQ(watched.closes, 0);
}

}  // namespace
}  // namespace ombrelis
