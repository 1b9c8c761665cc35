#pragma once
// A picture button of the bottom bar: an image with a second picture, OverBitmap, for the
// time the mouse pointer is over it.
#include "platform/Controls.h"

class TRolloverImage : public TImage {
 public:
  TBitmap& OverBitmap() { return overBitmap_; }
  void SetOverBitmap(const TBitmap& bitmap);

  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 private:
  TBitmap overBitmap_;
  TBitmap SavedBitmap;
};
