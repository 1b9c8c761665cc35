// Hosts without the Win32 device calls: no drive opens.
#include "drive/device_io.h"

namespace ombrelis {

namespace {

class NoDeviceIo final : public IDeviceIo {
 public:
  DeviceHandle openDevice(const std::string&) override { return kInvalidDeviceHandle; }
  bool deviceIoControl(DeviceHandle, std::uint32_t, const void*, std::uint32_t, void*,
                       std::uint32_t, std::uint32_t&) override {
    return false;
  }
  void closeDevice(DeviceHandle) override {}
};

NoDeviceIo none;

}  // namespace

}  // namespace ombrelis

template <>
ombrelis::IDeviceIo& platform::Seam<ombrelis::IDeviceIo>::real = ombrelis::none;
