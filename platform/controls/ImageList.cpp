#include "platform/controls/ImageList.h"

#include "platform/Graphics.h"

TImageList::~TImageList() {
  if (handle_) ImageList_Destroy(handle_);
}

void TImageList::LoadStrip(const std::string& resourceName) {
  TBitmap bmp;
  bmp.LoadFromResourceName(resourceName);
  HIMAGELIST list = ImageList_Create(Width, Height, ILC_COLOR24 | ILC_MASK, bmp.Width() / Width, 0);
  ImageList_AddMasked(list, bmp.Handle(), bmp.TransparentColor());
  if (handle_) ImageList_Destroy(handle_);
  handle_ = list;
}

int TImageList::Count() const {
  return handle_ ? ImageList_GetImageCount(handle_) : 0;
}
