// The drive strip's rows and the drawing of the "Status" column of the strip and of the
// S.M.A.R.T. list.
#include "app/DriveStrip.h"

#include "app/Main_Unit.h"

using ombrelis::TTempInfo;
using platform::clWindowText;
using platform::TCanvas;
using platform::TImage;
using platform::TListView;

namespace app {

std::string temperatureText(std::int32_t temperature) {
  if (temperature == ombrelis::kNoTemperature) return "N/A";
  return std::to_string(temperature) + '\xB0' + 'C';
}

std::string statusText(std::int32_t value, std::int32_t threshold) {
  return value > threshold ? "OK" : "BAD";
}

}  // namespace app

using app::statusText;
using app::temperatureText;

void AddDriveRow(std::int32_t Drive, const std::string& Model, TTempInfo Info) {
  TListView& strip = *Ombrelis_Form->HDDs_ListView;
  const int row = strip.AddItem(std::to_string(Drive));
  strip.AddSubItem(row, Model);
  strip.AddSubItem(row, temperatureText(Info.Temperature));
  strip.AddSubItem(row, statusText(Info.Value, Info.Threshold));
  strip.SetItemChecked(row, true);
}

namespace {

constexpr COLORREF kStatusGreen = RGB(0, 128, 0);
constexpr COLORREF kStatusRed = RGB(255, 0, 0);

// The list paints the cell's text itself with the colour and face left on the canvas. The icon
// is placed from the row's position, so it lands near the row's left edge, not in the cell.
void drawStatusCell(TListView& list, const app::StatusColumnDrawing& drawing, int Item, int SubItem,
                    const TImage& okImage, const TImage& badImage) {
  TCanvas& canvas = list.Canvas();
  if (SubItem != drawing.column) {
    canvas.Font.Color = clWindowText;
    return;
  }
  if (drawing.bold) canvas.Font.Bold = true;
  const std::string status = list.SubItem(Item, drawing.decidingText);
  POINT at = list.ItemPosition(Item);
  at.x += drawing.iconLeft;
  at.y += drawing.iconTop;
  if (status == "OK") {
    canvas.Draw(at.x, at.y, okImage.Picture(), true);
    canvas.Font.Color = kStatusGreen;
  } else {
    canvas.Draw(at.x, at.y, badImage.Picture(), true);
    canvas.Font.Color = kStatusRed;
  }
}

}  // namespace

void TOmbrelis_Form::HDDs_ListViewCustomDrawSubItem(TObject* /*Sender*/, int Item, int SubItem,
                                                    UINT /*State*/, bool& DefaultDraw) {
  drawStatusCell(*HDDs_ListView, app::kDriveStripStatus, Item, SubItem, *OK_Image, *BAD_Image);
  DefaultDraw = true;
}

void TOmbrelis_Form::SMARTInfo_ListViewCustomDrawSubItem(TObject* /*Sender*/, int Item, int SubItem,
                                                         UINT /*State*/, bool& DefaultDraw) {
  drawStatusCell(*SMARTInfo_ListView, app::kSmartListStatus, Item, SubItem, *OK_Image, *BAD_Image);
  DefaultDraw = true;
}
