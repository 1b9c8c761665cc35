#include "drive/device_io.h"

#include "platform/portable/Seam.h"

namespace ombrelis {

IDeviceIo& DefaultDeviceIo();  // device_io_win32.cpp or device_io_none.cpp

namespace {

// Made on first use: the default layer lives in another file, whose statics may not be ready
// while this file's are made.
Seam<IDeviceIo>& Installed() {
  static Seam<IDeviceIo> seam(DefaultDeviceIo());
  return seam;
}

}  // namespace

IDeviceIo& DeviceIo() {
  return Installed().get();
}

IDeviceIo* InstallDeviceIo(IDeviceIo* seam) {
  return Installed().install(seam);
}

}  // namespace ombrelis
