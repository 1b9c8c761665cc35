// The tray refresh and the tray handlers of the main window, under Wine: emulated drives
// behind the device seam, the notification area replaced by a recorder, the real window.
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EmulatedDrive.h"
#include "app/DriveStrip.h"
#include "win32/MainWindowFixture.h"
#include "win32/NotifyAreaDouble.h"

using platform::Application;
using platform::BalloonIcon;
using platform::TListView;
using platform::TMenuItem;

namespace {

using ombrelis::test::AttributeRow;
using ombrelis::test::EmulatedDrive;
using ombrelis::test::EmulatedDriveSet;
using ombrelis::test::SmartRequest;

const std::string kDegrees =
    "\xB0"
    "C";

// A drive as the emulated driver answers it: the model, and attribute 194 with the given
// temperature in its first raw byte, or no attribute 194 at all.
EmulatedDrive MakeDrive(const std::string& model, std::optional<std::uint8_t> degrees) {
  std::vector<AttributeRow> rows = {{9, 99, 99, {0x10, 0x27, 0, 0, 0, 0}, 0}};
  if (degrees) rows.push_back({194, 110, 90, {*degrees, 0, 0, 0, 0, 0}, 0});
  return EmulatedDrive::Make({.model = model}, rows);
}

// The model string a drive reports: its 40 characters with the blanks it pads them with.
std::string Padded(const std::string& model) {
  return model + std::string(40 - model.size(), ' ');
}

std::string Block(const std::string& model, const std::string& temperature) {
  return model + "\r" + "Temp: " + temperature + "\r";
}

class TrayRefresh : public MainWindowFixture {
 protected:
  // A strip row as start-up leaves it (20 degrees then, status "OK"); the refresh rewrites
  // only its "Temp" cell.
  void ListDrive(std::uint8_t drive) {
    AddDriveRow(drive, "model of " + std::to_string(drive), {20, 0, 100, 100});
    form().DriveCount = static_cast<std::uint8_t>(form().HDDs_ListView->ItemCount());
  }

  bool DriveQueried(std::uint8_t drive) const {
    for (const auto& request : drives.requests())
      if (request.path == EmulatedDriveSet::PathOf(drive)) return true;
    return false;
  }

  int LogLines() { return form().Log_Memo->LineCount(); }
  std::string LastLogLine() {
    std::vector<std::string> lines = form().Log_Memo->Lines();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines.empty() ? "" : lines.back();
  }

  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  void Tick() { form().Monitor_Timer->OnTimer(form().Monitor_Timer); }

  void Minimise() {
    SendMessageA(form().Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
  }

  // The shell's report of a mouse event on the icon, to the window the icon was added with.
  void ActOnIcon(UINT what) {
    ASSERT_FALSE(shell.calls.empty());
    const NotifyCall& added = shell.calls.front();
    ASSERT_EQ(added.message, static_cast<DWORD>(NIM_ADD));
    SendMessageA(added.window, added.callbackMessage, added.id, static_cast<LPARAM>(what));
    Pump();
  }

  NotifyAreaDouble shell;  // installed before the window puts its icon up
  EmulatedDriveSet drives;
};

// --- The refresh over the drive strip ------------------------------------------------------

struct StripCase {
  const char* name;
  std::vector<std::uint8_t> listed;  // the strip's rows, by drive number
  std::vector<std::pair<std::uint8_t, EmulatedDrive>> present;
  std::vector<std::string> balloons;    // every balloon shown, in order
  std::vector<std::string> tempColumn;  // the strip's "Temp" cells afterwards
  std::vector<std::uint8_t> neverQueried;
};

void PrintTo(const StripCase& c, std::ostream* os) {
  *os << c.name;
}

class TrayRefreshStrip : public TrayRefresh, public ::testing::WithParamInterface<StripCase> {};

TEST_P(TrayRefreshStrip, BalloonsAndTempColumn) {
  const StripCase& c = GetParam();
  for (const auto& [number, drive] : c.present) drives.add(number, drive);
  for (std::uint8_t number : c.listed) ListDrive(number);
  form().DiskStatus = true;
  const int logLinesBefore = LogLines();
  shell.calls.clear();

  form().Checkdrivenow1->Click();

  const std::vector<NotifyCall> balloons = shell.Balloons();
  ASSERT_EQ(balloons.size(), c.balloons.size());
  for (size_t i = 0; i < balloons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(balloons[i].info, c.balloons[i]);
    EXPECT_EQ(balloons[i].infoTitle, "Ombrelis");
    EXPECT_EQ(balloons[i].infoFlags, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(balloons[i].timeout, 10000u);
  }
  TListView& strip = *form().HDDs_ListView;
  ASSERT_EQ(strip.ItemCount(), static_cast<int>(c.tempColumn.size()));
  for (int row = 0; row < strip.ItemCount(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(strip.SubItem(row, 1), c.tempColumn[row]);
    // Nothing else of the row changes.
    EXPECT_EQ(strip.ItemCaption(row), std::to_string(c.listed[row]));
    EXPECT_EQ(strip.SubItem(row, 0), "model of " + std::to_string(c.listed[row]));
    EXPECT_EQ(strip.SubItem(row, 2), "OK");
    EXPECT_TRUE(strip.ItemChecked(row));
  }
  for (std::uint8_t number : c.neverQueried) EXPECT_FALSE(DriveQueried(number)) << +number;
  EXPECT_EQ(LogLines(), logLinesBefore);  // the refresh writes no log line
  EXPECT_EQ(drives.openHandles(), 0);
}

const std::string kModel0 = Padded("ST380011A");
const std::string kModel1 = Padded("WDC WD800JB-00JJC0");
const std::string kModel2 = Padded("Maxtor 6Y080L0");

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayRefreshStrip,
    ::testing::Values(StripCase{"NoDrive", {}, {{0, MakeDrive("ST380011A", 38)}}, {}, {}, {0}},
                      StripCase{"OneDriveAt38",
                                {0},
                                {{0, MakeDrive("ST380011A", 38)}},
                                {kModel0 + "\rTemp: 38\xB0"
                                           "C\r"},
                                {"38\xB0"
                                 "C"},
                                {}},
                      StripCase{"TwoDrives",
                                {0, 1},
                                {{0, MakeDrive("ST380011A", 38)},
                                 {1, MakeDrive("WDC WD800JB-00JJC0", 41)}},
                                {Block(kModel0, "38" + kDegrees),
                                 Block(kModel0, "38" + kDegrees) + Block(kModel1, "41" + kDegrees)},
                                {"38" + kDegrees, "41" + kDegrees},
                                {}},
                      StripCase{"DrivesZeroAndTwo",
                                {0, 2},
                                {{0, MakeDrive("ST380011A", 38)},
                                 {1, MakeDrive("WDC WD800JB-00JJC0", 41)},
                                 {2, MakeDrive("Maxtor 6Y080L0", 29)}},
                                {Block(kModel0, "38" + kDegrees),
                                 Block(kModel0, "38" + kDegrees) + Block(kModel2, "29" + kDegrees)},
                                {"38" + kDegrees, "29" + kDegrees},
                                {1}},
                      StripCase{"NoTemperature",
                                {0},
                                {{0, MakeDrive("ST380011A", std::nullopt)}},
                                {Block(kModel0, "N/A")},
                                {"N/A"},
                                {}},
                      StripCase{"EmptyModel",
                                {0},
                                {{0,
                                  [] {
                                    EmulatedDrive drive = MakeDrive("ST380011A", 38);
                                    drive.failing = {SmartRequest::Identify};
                                    return drive;
                                  }()}},
                                {"\rTemp: 38" + kDegrees + "\r"},
                                {"38" + kDegrees},
                                {}}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return info.param.name; });

// --- With the option off ---------------------------------------------------------------------

TEST_F(TrayRefresh, OptionOffTickOnlyLogsMinimiseShowsNoBalloonCheckNowDoesNothing) {
  drives.add(0, MakeDrive("ST380011A", 38));
  ListDrive(0);
  ShowWindow();
  ASSERT_FALSE(form().DiskStatus);
  shell.calls.clear();

  const int before = LogLines();
  Tick();
  EXPECT_EQ(LogLines(), before + 1);
  EXPECT_TRUE(EndsWith(LastLogLine(), "Show disk information")) << LastLogLine();

  form().Checkdrivenow1->Click();
  EXPECT_EQ(LogLines(), before + 1);

  Minimise();
  EXPECT_FALSE(IsWindowVisible(form().Handle()));

  EXPECT_TRUE(shell.calls.empty());
  EXPECT_TRUE(drives.requests().empty());
  EXPECT_EQ(form().HDDs_ListView->SubItem(0, 1), "20" + kDegrees);
}

// --- The three occasions of the refresh -----------------------------------------------------

TEST_F(TrayRefresh, TickLogsFirstThenRefreshes) {
  drives.add(0, MakeDrive("ST380011A", 38));
  ListDrive(0);
  form().DiskStatus = true;
  const int before = LogLines();
  int logLinesAtBalloon = -1;
  shell.onCall = [&](const NotifyCall& call) {
    if (!call.info.empty()) logLinesAtBalloon = LogLines();
  };

  Tick();

  EXPECT_EQ(logLinesAtBalloon, before + 1);
  EXPECT_EQ(LogLines(), before + 1);
  EXPECT_TRUE(EndsWith(LastLogLine(), "Show disk information")) << LastLogLine();
  ASSERT_EQ(shell.Balloons().size(), 1u);
  EXPECT_EQ(shell.Balloons()[0].info, Block(kModel0, "38" + kDegrees));
  EXPECT_EQ(form().HDDs_ListView->SubItem(0, 1), "38" + kDegrees);
}

TEST_F(TrayRefresh, MinimiseShowsTheBalloonWhileShownThenHidesAndTheIconBringsItBack) {
  drives.add(0, MakeDrive("ST380011A", 38));
  ListDrive(0);
  form().DiskStatus = true;
  ShowWindow();
  bool visibleAtBalloon = false;
  shell.onCall = [&](const NotifyCall& call) {
    if (!call.info.empty()) visibleAtBalloon = IsWindowVisible(form().Handle()) != FALSE;
  };

  // Brought back by a double-click on the icon, a click on the balloon, "Show Ombrelis".
  const UINT kDoubleClick = WM_LBUTTONDBLCLK, kBalloonClick = NIN_BALLOONUSERCLICK, kMenu = 0;
  for (UINT showBy : {kDoubleClick, kBalloonClick, kMenu}) {
    SCOPED_TRACE(showBy);
    shell.calls.erase(shell.calls.begin() + 1, shell.calls.end());  // keep the icon's NIM_ADD
    visibleAtBalloon = false;

    Minimise();

    ASSERT_EQ(shell.Balloons().size(), 1u);
    EXPECT_EQ(shell.Balloons()[0].info, Block(kModel0, "38" + kDegrees));
    EXPECT_TRUE(visibleAtBalloon);
    EXPECT_FALSE(IsWindowVisible(form().Handle()));
    EXPECT_FALSE(IsWindowVisible(Application().Handle()));  // its taskbar button
    for (const NotifyCall& call : shell.calls)
      EXPECT_NE(call.message, static_cast<DWORD>(NIM_DELETE));  // the icon stays

    if (showBy == kMenu)
      form().ShowOmbrelis1->Click();
    else
      ActOnIcon(showBy);

    EXPECT_TRUE(IsWindowVisible(form().Handle()));
    EXPECT_FALSE(IsIconic(form().Handle()));
    EXPECT_FALSE(IsZoomed(form().Handle()));
    EXPECT_EQ(GetForegroundWindow(), form().Handle());
  }
}

// --- The component as the window has it ----------------------------------------------------

TEST_F(TrayRefresh, IconIsUpFromCreationWithTheTrayMenuWhichIsAlsoTheHelpButtonsMenu) {
  ASSERT_FALSE(shell.calls.empty());
  EXPECT_EQ(shell.calls.front().message, static_cast<DWORD>(NIM_ADD));
  EXPECT_NE(shell.calls.front().icon, nullptr);  // the layout's tray icon
  EXPECT_TRUE(shell.calls.front().tip.empty());
  EXPECT_EQ(form().CoolTrayIcon1->PopupMenu, form().PopupMenu1);
  EXPECT_EQ(form().helpRollover->PopupMenu, form().PopupMenu1);
  std::vector<std::string> captions;
  for (TMenuItem* item : form().PopupMenu1->Items()) captions.push_back(item->Caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Show Ombrelis", "-", "Check drive now!", "-", "Exit"}));
}

TEST_F(TrayRefresh, AnIconResourceThatIsMissingIsAnErrorNamingIt) {
  platform::TCoolTrayIcon tray;
  tray.SetIconResource("NO_SUCH_ICON");
  const std::size_t callsBefore = shell.calls.size();
  try {
    tray.Loaded(form());
    ADD_FAILURE() << "no error raised";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Icon resource NO_SUCH_ICON not found");
  }
  EXPECT_EQ(shell.calls.size(), callsBefore);  // no icon went to the notification area
  EXPECT_FALSE(tray.ShowBalloonHint("Ombrelis", "text", BalloonIcon::Info, 10));
}

int keysSent = 0;

void CALLBACK ChooseCheckDriveNow(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND menu = FindWindowA("#32768", nullptr);
  if (!menu) return;
  for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
    PostMessageA(menu, WM_KEYDOWN, key, 0);
    ++keysSent;
  }
}

// Never let a menu that did not take the keys hold the test.
void CALLBACK CloseMenuLeftOpen(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

TEST_F(TrayRefresh, RightClickOnTheIconOpensTheTrayMenuAndRunsTheChosenItem) {
  drives.add(0, MakeDrive("ST380011A", 38));
  ListDrive(0);
  form().DiskStatus = true;
  ShowWindow();
  // The menu runs its own modal loop; pick "Check drive now!" from inside it, as a user
  // would with the keyboard (down past the first item and the separator, then Enter).
  keysSent = 0;
  SetTimer(nullptr, 0, 50, &ChooseCheckDriveNow);
  SetTimer(nullptr, 0, 3000, &CloseMenuLeftOpen);
  shell.calls.erase(shell.calls.begin() + 1, shell.calls.end());

  ActOnIcon(WM_RBUTTONUP);

  EXPECT_EQ(keysSent, 3);
  ASSERT_EQ(shell.Balloons().size(), 1u);
  EXPECT_EQ(shell.Balloons()[0].info, Block(kModel0, "38" + kDegrees));
}

}  // namespace
