// The device layer: the three operating-system calls that reach a physical drive. Production code
// uses the installed instance; tests install an emulated drive set in its place.
#pragma once

#include <cstdint>
#include <string>

#include "platform/portable/Seam.h"
#include "platform/portable/UniqueHandle.h"

namespace ombrelis {

// Same representation as the platform's HANDLE, so that it builds without <windows.h>.
using DeviceHandle = void*;

// The value the platform gives for a device that does not open (INVALID_HANDLE_VALUE).
inline const DeviceHandle kInvalidDeviceHandle =
    reinterpret_cast<DeviceHandle>(static_cast<std::intptr_t>(-1));

class IDeviceIo {
 public:
  virtual ~IDeviceIo() = default;
  // Opens `path` for reading and writing, shared for reading and writing, as an existing file;
  // kInvalidDeviceHandle when it does not open.
  virtual DeviceHandle openDevice(const std::string& path) = 0;
  // One synchronous control request. True on success with `output` filled; on failure `output`
  // is left as it was.
  virtual bool deviceIoControl(DeviceHandle device, std::uint32_t controlCode, const void* input,
                               std::uint32_t inputLength, void* output, std::uint32_t outputLength,
                               std::uint32_t& bytesReturned) = 0;
  virtual void closeDevice(DeviceHandle device) = 0;
};

}  // namespace ombrelis

// The real device layer: the Win32 calls on Windows (device_io_win32.cpp); on other hosts a
// layer where no device opens (device_io_none.cpp), until a test installs its own.
template <>
ombrelis::IDeviceIo& platform::Seam<ombrelis::IDeviceIo>::real;

namespace ombrelis {

// How an owned device is given back: through the device layer that opened it.
struct DeviceTraits {
  using Handle = DeviceHandle;
  static Handle invalid() { return kInvalidDeviceHandle; }
  IDeviceIo* seam = nullptr;
  void close(Handle device) const { seam->closeDevice(device); }
};
using UniqueDevice = platform::UniqueHandle<DeviceTraits>;

// Keeps one open device for the length of a query and closes it when the query returns, through
// the device layer that opened it.
class DeviceFile {
 public:
  explicit DeviceFile(const std::string& path)
      : DeviceFile(platform::Seam<IDeviceIo>::get(), path) {}

  bool isOpen() const { return static_cast<bool>(handle_); }
  DeviceHandle handle() const { return handle_.get(); }

 private:
  DeviceFile(IDeviceIo& seam, const std::string& path)
      : handle_(seam.openDevice(path), DeviceTraits{&seam}) {}

  UniqueDevice handle_;
};

}  // namespace ombrelis
