/*
 * Builds a masked 24-bit image list from a bitmap resource cut into Width-wide frames, and reports
 * how many images it holds.
 */
#include "platform/controls/ImageList.h"

#include <utility>

#include "platform/Graphics.h"
#include "platform/portable/PlatformError.h"

namespace platform {

void TImageList::LoadStrip(const std::string& resourceName) {
  TBitmap bmp;
  bmp.LoadFromResourceName(resourceName);
  UniqueImageList list(
      ImageList_Create(Width, Height, ILC_COLOR24 | ILC_MASK, bmp.Width() / Width, 0));
  if (!list) throw PlatformError("Cannot make image list " + Name);
  ImageList_AddMasked(list.get(), bmp.Handle(), bmp.TransparentColor());
  // The old list is replaced only after the new one is built, so a throw keeps it.
  handle_ = std::move(list);
}

int TImageList::Count() const {
  return handle_ ? ImageList_GetImageCount(handle_.get()) : 0;
}

}  // namespace platform
