/*
 * Implements the device-I/O interface with the Win32 calls and installs it as the seam's real
 * implementation. Drives open for reading and writing with shared access. Each control request
 * runs synchronously.
 */
#include <windows.h>

#include "drive/device_io.h"

namespace ombrelis {

namespace {

class Win32DeviceIo final : public IDeviceIo {
 public:
  DeviceHandle openDevice(const std::string& path) override {
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  }

  bool deviceIoControl(DeviceHandle device, std::uint32_t controlCode, const void* input,
                       std::uint32_t inputLength, void* output, std::uint32_t outputLength,
                       std::uint32_t& bytesReturned) override {
    // The count passes through a DWORD because DeviceIoControl wants a DWORD pointer. Its incoming
    // value is handed on, and the driver's count is copied back afterwards.
    DWORD count = bytesReturned;
    // DeviceIoControl takes a non-const input pointer, so the const is cast away.
    const BOOL ok = DeviceIoControl(device, controlCode, const_cast<void*>(input), inputLength,
                                    output, outputLength, &count, nullptr);
    bytesReturned = count;
    return ok != FALSE;
  }

  void closeDevice(DeviceHandle device) override { CloseHandle(device); }
};

// openDevice hands CreateFileA's HANDLE back as a DeviceHandle, so the two must be the same size.
static_assert(sizeof(DeviceHandle) == sizeof(HANDLE));

Win32DeviceIo win32;

}  // namespace

}  // namespace ombrelis

template <>
ombrelis::IDeviceIo& platform::Seam<ombrelis::IDeviceIo>::real = ombrelis::win32;
