#include "app/RolloverImage.h"

void TRolloverImage::SetOverBitmap(const TBitmap& bitmap) {
  overBitmap_.Assign(bitmap);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TRolloverImage::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "OverBitmap") {
    TBitmap bmp;
    bmp.LoadFromResourceName(value);
    SetOverBitmap(bmp);
  } else {
    TImage::SetProperty(key, value, owner);
  }
}
