#include "platform/components/Scaling.h"

#include <cstdlib>
#include <map>

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/ListView.h"

namespace platform {

int scaleValue(int value, int multiplier, int divisor) {
  long long n = static_cast<long long>(value) * multiplier;
  long long d = divisor;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  long long q = (2 * (n < 0 ? -n : n) + d) / (2 * d);
  return static_cast<int>(n < 0 ? -q : q);
}

int fontPointSize(const TFont& font, int pixelsPerInch) {
  return scaleValue(std::abs(font.Height), 72, pixelsPerInch);
}

TFont scaledFont(const TFont& font, int pixelsPerInch, int designPixelsPerInch) {
  // The layout gives font heights in pixels at the design resolution; the size that scales is
  // the point size, and the screen decides how many pixels high that size is.
  TFont scaled = font;
  int points =
      scaleValue(fontPointSize(font, designPixelsPerInch), pixelsPerInch, designPixelsPerInch);
  scaled.Height = -scaleValue(points, pixelsPerInch, 72);
  return scaled;
}

namespace {

using Snapshot = std::map<const TControl*, RECT>;

void takeBounds(const TControl& parent, Snapshot& bounds) {
  for (const TControl* child : parent.Controls()) {
    bounds[child] = child->BoundsRect();
    takeBounds(*child, bounds);
  }
}

bool keepsPictureSize(const TControl& control) {
  auto* image = dynamic_cast<const TImage*>(&control);
  return image && image->AutoSize() && !image->Picture().Empty();
}

void scaleColumns(TListView& list, int m, int d) {
  for (int i = 0; i < list.ColumnCount(); ++i)
    if (!list.ColumnAt(i).AutoSize)
      list.SetColumnWidth(i, scaleValue(list.ColumnAt(i).Width, m, d));
  list.ShareAutoSizeWidths();
}

// Parents first, each from the bounds it had before anything moved: a parent that changes size
// moves its anchored children, and those must still scale from their own design places.
void scaleBounds(TControl& parent, const Snapshot& before, int m, int d) {
  for (TControl* child : parent.Controls()) {
    const RECT& b = before.at(child);
    int left = scaleValue(b.left, m, d), top = scaleValue(b.top, m, d);
    int width = scaleValue(b.right, m, d) - left, height = scaleValue(b.bottom, m, d) - top;
    switch (child->Align) {
      case TAlign::Top:
      case TAlign::Bottom:
        height = scaleValue(b.bottom - b.top, m, d);
        break;
      case TAlign::Left:
      case TAlign::Right:
        width = scaleValue(b.right - b.left, m, d);
        break;
      default:
        break;
    }
    if (keepsPictureSize(*child)) {
      width = b.right - b.left;
      height = b.bottom - b.top;
    }
    child->SetBounds(left, top, width, height);
  }
  parent.AlignControls();
  for (TControl* child : parent.Controls()) {
    if (auto* list = dynamic_cast<TListView*>(child)) scaleColumns(*list, m, d);
    scaleBounds(*child, before, m, d);
  }
}

void scaleFonts(TControl& parent, int ppi, int designPpi) {
  for (TControl* child : parent.Controls()) {
    // A child with a font of its own scales it; the others took their parent's new font.
    if (child->HasOwnFont()) child->SetFont(scaledFont(child->Font(), ppi, designPpi));
    scaleFonts(*child, ppi, designPpi);
  }
}

void realign(TControl& parent) {
  parent.AlignControls();
  for (TControl* child : parent.Controls()) realign(*child);
}

}  // namespace

void rescaleContents(TForm& form, int pixelsPerInch, int designPixelsPerInch) {
  if (pixelsPerInch == designPixelsPerInch) return;
  Snapshot before;
  takeBounds(form, before);
  scaleBounds(form, before, pixelsPerInch, designPixelsPerInch);
  form.SetFont(scaledFont(form.Font(), pixelsPerInch, designPixelsPerInch));
  scaleFonts(form, pixelsPerInch, designPixelsPerInch);
  // New fonts change the height of the page control's tabs and so the room of its pages.
  realign(form);
}

}  // namespace platform
