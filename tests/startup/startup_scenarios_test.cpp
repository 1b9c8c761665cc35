// Start-up from end to end, one row per situation: the settings file, the drives present, the
// read-me beside the executable and the event source; then what the window shows, which lines
// the log page holds in which order, which of them reached the event log, and the error box.
#include <windows.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "platform/DateTimeText.h"
#include "win32/EventLogRecorder.h"
#include "win32/FixedClock.h"

using platform::longTimeText;
using platform::TCheckBox;

namespace startup_test {
namespace {

using Lines = std::vector<std::string>;
using Settings = std::vector<std::pair<std::string, std::string>>;  // key, text

// A settings file as the settings writer lays it out.
std::string ConfigFile(const Settings& settings) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Ombrelis>";
  for (const auto& [key, text] : settings) xml += "\r\n  <" + key + ">" + text + "</" + key + ">";
  return xml + "\r\n</Ombrelis>";
}

const char kStarted[] = "Ombrelis Started !";

struct Scenario {
  const char* name;
  std::optional<Settings> settings;  // none: no settings file
  std::vector<int> drives;
  bool readme;  // false: a read-me that exists but cannot be opened
  bool refuseEventSource;
  // What the window then shows.
  const char* error;  // the error display's text; nullptr: none
  Lines page;         // the log page's messages, in order
  Lines eventLog;     // the messages that reached the event log, in order
  Lines rows;         // the drive strip's captions
  int maxTemp;
  const char* limitField;
  const char* temp;
  std::set<std::string> ticked;  // the option boxes ticked
  bool checkTimer;
  bool driveZeroDetails;
};

void PrintTo(const Scenario& s, std::ostream* os) {
  *os << s.name;
}

const std::nullopt_t kNone = std::nullopt;
const Settings kWarnAndPopup = {
    {"AutoRun", "0"},           {"LogEvents", "0"}, {"SystemLog", "0"}, {"DiskStatus", "0"},
    {"Hibernation", "0"},       {"TempWarn", "-1"}, {"Temp", "50"},     {"PopupNotification", "-1"},
    {"EmailNotification", "0"}, {"EmailAddr", ""},  {"PlaySound", "0"}, {"SoundPath", "alert.wav"}};

// clang-format off
const Scenario kScenarios[] = {
    // name, settings, drives, read-me readable, event source refused,
    // error, page, event log, rows, MaxTemp, limit field, Temp, ticked, check timer, drive 0 shown
    {"no_settings_file", kNone, {0, 1}, true, false,
     nullptr, {kStarted}, {kStarted}, {"0", "1"}, 50, "50", "50", {}, false, true},
    {"stored_warning_and_popup", kWarnAndPopup, {0, 1}, true, false,
     nullptr, {"ENABLED temperature warning", "ENABLED popup notification", kStarted}, {kStarted},
     {"0", "1"}, 50, "50", "50", {"TempWarn_CheckBox", "PopupNotify_CheckBox"}, true, true},
    {"stored_limit_75", Settings{{"Temp", "75"}}, {0}, true, false,
     nullptr, {kStarted}, {kStarted}, {"0"}, 75, "75", "75", {}, false, true},
    {"stored_limit_50", Settings{{"Temp", "50"}}, {0}, true, false,
     nullptr, {kStarted}, {kStarted}, {"0"}, 50, "50", "50", {}, false, true},
    {"stored_limit_no_number", Settings{{"Temp", "abc"}}, {0}, true, false,
     nullptr, {kStarted}, {kStarted}, {"0"}, 0, "abc", "abc", {}, false, true},
    {"only_drive_2", kNone, {2}, true, false,
     nullptr, {kStarted}, {kStarted}, {"2"}, 50, "50", "50", {}, false, false},
    {"no_drive", kNone, {}, true, false,
     nullptr, {kStarted}, {kStarted}, {}, 50, "50", "50", {}, false, false},
    {"first_option_refused", Settings{{"AutoRun", "yes"}, {"TempWarn", "-1"}}, {0}, true, false,
     "'yes' is not a valid boolean value.", {}, {}, {}, 0, "50", "50", {}, false, false},
    {"unreadable_readme", kWarnAndPopup, {0}, false, false,
     "Cannot open file \"", {}, {}, {}, 0, "50", "50", {}, false, false},
    {"event_source_refused", kWarnAndPopup, {0}, true, true,
     "Unable to register event source.",
     {"ENABLED temperature warning", "ENABLED popup notification"}, {}, {}, 50, "50", "50",
     {"TempWarn_CheckBox", "PopupNotify_CheckBox"}, true, false},
};
// clang-format on

class StartupScenario : public StartupTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  FixedClock clock{MakeSystemTime(2027, 1, 5, 9, 5, 3, 250)};
  EventLogRecorder eventLog;
};

std::set<std::string> TickedBoxes(TOmbrelis_Form& f) {
  std::set<std::string> ticked;
  for (TCheckBox* box : {f.AutoRun_CheckBox, f.LogEvents_CheckBox, f.SystemLogEvents_CheckBox,
                         f.DiskStatus_CheckBox, f.Hibernate_CheckBox, f.PopupNotify_CheckBox,
                         f.EmailNotify_CheckBox, f.SndFile_CheckBox, f.TempWarn_CheckBox})
    if (box->Checked()) ticked.insert(box->Name);
  return ticked;
}

TEST_P(StartupScenario, WindowLogAndEventLogAfterStartUp) {
  const Scenario& s = GetParam();
  if (s.settings) writeFileBytes(folder.file("config.xml"), ConfigFile(*s.settings));
  for (int n : s.drives)
    drives.add(static_cast<std::uint8_t>(n), DriveWithTemperature("DISK " + std::to_string(n), 35));
  WriteReadme("Ombrelis read-me\r\n");
  eventLog.refuseSources = s.refuseEventSource;
  HANDLE lock = INVALID_HANDLE_VALUE;
  if (!s.readme) {
    lock = CreateFileW((programFolder() + L"readme.txt").c_str(), GENERIC_READ, 0, nullptr,
                       OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  }
  Start();
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  TOmbrelis_Form& f = form();

  // The error display, once, or not at all.
  if (s.error) {
    std::string expected = s.error;
    if (!s.readme) expected += codePageText(programFolder()) + "readme.txt\". ";
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text.rfind(expected, 0), 0u) << dialogs.boxes[0].text;
    EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
    EXPECT_EQ(dialogs.boxes[0].flags & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
  } else {
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text;
  }
  // Every failing step comes before the column widths: a failure leaves the layout's.
  EXPECT_EQ(f.SMARTInfo_ListView->ColumnWidth(0), s.error ? 50 : 45);

  // Every line carries the start's date and time, then " * " and the message.
  const std::string stamp = "01/05/2027 " + longTimeText(clock.now) + " * ";
  Lines page, eventLogged;
  for (const std::string& m : s.page) page.push_back(stamp + m);
  for (const std::string& m : s.eventLog) eventLogged.push_back(stamp + m);
  EXPECT_EQ(f.Log_Memo->Lines(), page);
  EXPECT_EQ(eventLog.entryTexts(), eventLogged);

  // The drive strip: one ticked row per drive found, none selected.
  Lines captions;
  for (const auto& row : listRows(*f.HDDs_ListView)) captions.push_back(row.front());
  EXPECT_EQ(captions, s.rows);
  EXPECT_EQ(f.DriveCount, s.rows.size());
  for (int r = 0; r < f.HDDs_ListView->ItemCount(); ++r)
    EXPECT_TRUE(f.HDDs_ListView->ItemChecked(r));
  EXPECT_EQ(f.HDDs_ListView->Selected(), -1);

  // The preferences.
  EXPECT_EQ(f.MaxTemp, s.maxTemp);
  EXPECT_EQ(f.CritTemp_Edit->Text(), s.limitField);
  EXPECT_EQ(f.Temp, s.temp);
  EXPECT_EQ(TickedBoxes(f), s.ticked);
  EXPECT_EQ(f.CheckTemp_Timer->Enabled(), s.checkTimer);
  EXPECT_TRUE(f.Monitor_Timer->Enabled());
  EXPECT_FALSE(f.Hibernate_Timer->Enabled());

  // Drive 0's details, and the read-me on the About page when it could be read.
  if (s.driveZeroDetails) {
    ASSERT_GT(f.DiskInfo_ListView->ItemCount(), 0);
    EXPECT_EQ(f.DiskInfo_ListView->ItemCaption(0), "IDE HDD 0");
    EXPECT_EQ(f.SMARTInfo_ListView->ItemCount(), 2);
  } else {
    EXPECT_EQ(f.DiskInfo_ListView->ItemCount(), 0);
    EXPECT_EQ(f.SMARTInfo_ListView->ItemCount(), 0);
  }
  EXPECT_EQ(f.readmeMemo->Lines(), s.readme ? Lines{"Ombrelis read-me"} : Lines{});

  // Whatever failed, the window comes up on the "Disk Info" page.
  EXPECT_EQ(f.Main_PageControl->ActivePage(), f.DiskInfo_TabSheet);
  f.Show();
  Pump();
  EXPECT_TRUE(IsWindowVisible(f.Handle()));
}

INSTANTIATE_TEST_SUITE_P(Situations, StartupScenario, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

// Sets the user's short date format and date separator in the prefix's registry for its
// lifetime.
class RegionalDateFormat {
 public:
  RegionalDateFormat(const char* shortDate, const char* separator)
      : shortDate_(LocaleInfo(LOCALE_SSHORTDATE)), separator_(LocaleInfo(LOCALE_SDATE)) {
    set_ = SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, shortDate) &&
           SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, separator);
  }
  ~RegionalDateFormat() {
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, shortDate_.c_str());
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, separator_.c_str());
  }
  RegionalDateFormat(const RegionalDateFormat&) = delete;
  RegionalDateFormat& operator=(const RegionalDateFormat&) = delete;
  bool set() const { return set_; }
  static std::string LocaleInfo(LCTYPE type) {
    char text[128] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
    return text;
  }

 private:
  std::string shortDate_, separator_;
  bool set_ = false;
};

struct Region {
  const char* shortDate;
  const char* separator;
};

void PrintTo(const Region& r, std::ostream* os) {
  *os << r.shortDate;
}

class StartupUnderRegion : public StartupTest, public ::testing::WithParamInterface<Region> {};

TEST_P(StartupUnderRegion, EveryLineShowsMonthDayYearWithSlashes) {
  RegionalDateFormat region(GetParam().shortDate, GetParam().separator);
  ASSERT_TRUE(region.set());
  ASSERT_EQ(RegionalDateFormat::LocaleInfo(LOCALE_SSHORTDATE), GetParam().shortDate);
  FixedClock clock(MakeSystemTime(2027, 1, 5, 14, 30, 0));
  EventLogRecorder eventLog;
  writeFileBytes(folder.file("config.xml"), ConfigFile({{"LogEvents", "-1"},
                                                        {"DiskStatus", "-1"},
                                                        {"Hibernation", "-1"},
                                                        {"TempWarn", "-1"},
                                                        {"PopupNotification", "-1"},
                                                        {"EmailNotification", "-1"},
                                                        {"PlaySound", "-1"}}));
  drives.add(0, DriveWithTemperature("DISK 0", 35));
  Start();
  ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text;
  const Lines page = form().Log_Memo->Lines();
  ASSERT_EQ(page.size(), 8u);  // seven "ENABLED" lines and the start line
  Lines logged = page;
  for (const std::string& entry : eventLog.entryTexts()) logged.push_back(entry);
  ASSERT_EQ(logged.size(), 9u);
  for (const std::string& line : logged) EXPECT_EQ(line.substr(0, 11), "01/05/2027 ") << line;
}

INSTANTIATE_TEST_SUITE_P(ShortDateFormats, StartupUnderRegion,
                         ::testing::Values(Region{"dd.MM.yyyy", "."}, Region{"yyyy-MM-dd", "-"},
                                           Region{"d/M/yy", "/"}),
                         [](const ::testing::TestParamInfo<Region>& info) {
                           return "region" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace startup_test
