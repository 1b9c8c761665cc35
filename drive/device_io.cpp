#include "drive/device_io.h"

namespace ombrelis {

IDeviceIo& DefaultDeviceIo();  // device_io_win32.cpp or device_io_none.cpp

namespace {
IDeviceIo* installed = nullptr;
}  // namespace

IDeviceIo& DeviceIo() {
  return installed ? *installed : DefaultDeviceIo();
}

IDeviceIo* InstallDeviceIo(IDeviceIo* seam) {
  IDeviceIo* previous = &DeviceIo();
  installed = seam;
  return previous;
}

}  // namespace ombrelis
