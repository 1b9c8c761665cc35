// Start-up's rescaling: the window keeps 709 x 545 while its contents, the fixed list columns
// and the fonts come up in proportion to the screen's resolution; the column widths that
// start-up sets afterwards are plain pixels.
#include <string>

#include "StartupFixture.h"
#include "platform/components/Scaling.h"

using platform::fontPointSize;
using platform::scaleValue;
using platform::TListView;

namespace startup_test {
namespace {

struct Scale {
  int ppi;
  int banner, strip, bar;      // heights of the regions aligned to the window's edges
  int points, fontHeight;      // the window's font
  RECT autoRun;                // AutoRun_CheckBox, in its page
  int rawColumn, smartStatus;  // layout widths that start-up leaves as scaled
};

const Scale kScales[] = {
    {96, 55, 58, 27, 8, -11, {6, 16, 403, 33}, 60, 50},
    {120, 69, 73, 34, 10, -17, {8, 20, 504, 41}, 75, 63},
    {144, 83, 87, 41, 12, -24, {9, 24, 605, 50}, 90, 75},
};

class Rescaling : public StartupTest, public ::testing::WithParamInterface<Scale> {};

TEST_P(Rescaling, WindowKeepsItsSizeWhileItsContentsScale) {
  const Scale& s = GetParam();
  screen.emplace(s.ppi);
  Start();
  TOmbrelis_Form& f = form();
  EXPECT_TRUE(dialogs.boxes.empty());

  RECT window{};
  GetWindowRect(f.Handle(), &window);
  EXPECT_EQ(window.right - window.left, 709);
  EXPECT_EQ(window.bottom - window.top, 545);
  const int clientHeight = f.ClientHeight();
  const int clientWidth = f.ClientWidth();

  // The regions aligned to the window's edges take their scaled heights, the full width, and
  // the page control fills what they leave.
  EXPECT_EQ(f.Image1->BoundsRect().top, 0);
  EXPECT_EQ(f.Image1->Height(), s.banner);
  EXPECT_EQ(f.HDDs_ListView->Top(), s.banner);
  EXPECT_EQ(f.HDDs_ListView->Height(), s.strip);
  EXPECT_EQ(f.HDDs_ListView->Width(), clientWidth);
  EXPECT_EQ(f.Panel1->Height(), s.bar);
  EXPECT_EQ(f.Panel1->BoundsRect().bottom, clientHeight);
  EXPECT_EQ(f.Panel1->Width(), clientWidth);
  EXPECT_EQ(f.Main_PageControl->Top(), s.banner + s.strip);
  EXPECT_EQ(f.Main_PageControl->Height(), clientHeight - s.banner - s.strip - s.bar);
  EXPECT_EQ(f.Main_PageControl->Width(), clientWidth);

  // A control placed by its edges.
  RECT box = f.AutoRun_CheckBox->BoundsRect();
  EXPECT_EQ(box.left, s.autoRun.left);
  EXPECT_EQ(box.top, s.autoRun.top);
  EXPECT_EQ(box.right, s.autoRun.right);
  EXPECT_EQ(box.bottom, s.autoRun.bottom);

  // The window's font and a control's own font: the 8-point size scaled.
  EXPECT_EQ(fontPointSize(f.Font(), s.ppi), s.points);
  EXPECT_EQ(f.Font().Height, s.fontHeight);
  EXPECT_EQ(fontPointSize(f.websiteValue->Font(), s.ppi), s.points);
  EXPECT_TRUE(f.websiteValue->Font().Underline);
  // The controls without a font of their own show the window's.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(f.CritTemp_Edit->Handle(), WM_GETFONT, 0, 0)),
            f.FontHandle());

  // Start-up's own column widths are plain pixels; the others were scaled with the window.
  TListView& smart = *f.SMARTInfo_ListView;
  EXPECT_EQ(smart.ColumnWidth(0), 45);
  EXPECT_EQ(smart.ColumnWidth(2), 70);
  EXPECT_EQ(smart.ColumnWidth(3), 50);
  EXPECT_EQ(smart.ColumnWidth(4), 50);
  EXPECT_EQ(smart.ColumnWidth(5), s.rawColumn);
  EXPECT_EQ(smart.ColumnWidth(6), s.smartStatus);
  TListView& strip = *f.HDDs_ListView;
  EXPECT_EQ(strip.ColumnWidth(0), 50);
  EXPECT_EQ(strip.ColumnWidth(2), 50);
}

TEST_P(Rescaling, AutoSizeColumnsShareWhatTheOthersLeave) {
  const Scale& s = GetParam();
  screen.emplace(s.ppi);
  Start();
  TOmbrelis_Form& f = form();
  TListView& strip = *f.HDDs_ListView;
  int stripShare = (strip.ClientWidth() - 50 - 50) / 2;
  EXPECT_EQ(strip.ColumnWidth(1), stripShare);
  EXPECT_EQ(strip.ColumnWidth(3), stripShare);
  TListView& info = *f.DiskInfo_ListView;
  EXPECT_EQ(info.ColumnWidth(0), info.ClientWidth() / 2);
  EXPECT_EQ(info.ColumnWidth(1), info.ClientWidth() / 2);
  TListView& smart = *f.SMARTInfo_ListView;
  EXPECT_EQ(smart.ColumnWidth(1),
            smart.ClientWidth() - 45 - 70 - 50 - 50 - s.rawColumn - s.smartStatus);
}

INSTANTIATE_TEST_SUITE_P(Screens, Rescaling, ::testing::ValuesIn(kScales),
                         [](const ::testing::TestParamInfo<Scale>& info) {
                           return std::to_string(info.param.ppi) + "ppi";
                         });

TEST(ScaleValue, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(scaleValue(58, 120, 96), 73);    // 72.5
  EXPECT_EQ(scaleValue(55, 120, 96), 69);    // 68.75
  EXPECT_EQ(scaleValue(113, 120, 96), 141);  // 141.25
  EXPECT_EQ(scaleValue(-4, 144, 96), -6);
  EXPECT_EQ(scaleValue(-9, 120, 96), -11);  // -11.25
  EXPECT_EQ(scaleValue(-10, 180, 120), -15);
  EXPECT_EQ(scaleValue(-3, 3, 2), -5);  // -4.5
  EXPECT_EQ(scaleValue(7, 96, 96), 7);
}

}  // namespace
}  // namespace startup_test
