// The Preferences page's handlers in the real main window under Wine: the limit check, the
// lines of the options and text fields, the check timer, the autorun value in the prefix's
// registry and the sound file dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsWindowFixture.h"

using platform::TCheckBox;
using platform::TTimer;

namespace {

// ---- Preferences page ----

TEST_F(SettingsWindow, LimitsFromZeroToHundredAreAcceptedAndLogged) {
  // The text typed into the limit field and the limit it must become. "$3C" is hexadecimal 60. "
  // 70 " is accepted here although the whole-number rule on its own refuses it.
  struct Case {
    std::string text;
    int maxTemp;
  };
  const Case cases[] = {{"0", 0}, {"100", 100}, {" 70 ", 70}, {"$3C", 60}, {"+5", 5}};
  ShowWindow();
  for (const Case& c : cases) {
    // The log is emptied before each case, so logged() holds only the line from this exit.
    form().Log_Memo->Clear();
    leaveLimitWith(c.text);
    EXPECT_EQ(form().MaxTemp, c.maxTemp) << "[" << c.text << "]";
    EXPECT_EQ(form().Temp, c.text) << "Temp keeps the text as typed";
    // Each accepted exit writes exactly one line, with the degree sign byte after the number.
    EXPECT_EQ(logged(), std::vector<std::string>{
                            "CHANGED max temperature: " + std::to_string(c.maxTemp) + "\xB0"});
    EXPECT_TRUE(form().LogEvents_CheckBox->Focused());
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

// MaxTemp is set to 33 first, so the last check in the loop shows that a refusal leaves the
// earlier limit untouched.
TEST_F(SettingsWindow, OtherLimitsAreRefusedWithTheMessageAndTheFocusBack) {
  form().MaxTemp = 33;
  ShowWindow();
  // These are refused for two reasons. "-1" and "101" are numbers outside 0..100. The others are
  // no number at all: "99999999999" overflows 32 bits, and "1e2" is refused even though 100 would
  // be in range. Each case gets the same single message box.
  for (const std::string text : {"-1", "101", "50.5", "hot", "7 0", "99999999999", "1e2"}) {
    dialogs.boxes.clear();
    leaveLimitWith(text);
    ASSERT_EQ(dialogs.boxes.size(), 1u) << "[" << text << "]";
    EXPECT_EQ(dialogs.boxes[0].text, "Error! Temp Warning must be in [0..100]");
    EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
    EXPECT_TRUE(form().CritTemp_Edit->Focused()) << "[" << text << "]";
    EXPECT_EQ(form().CritTemp_Edit->Text(), text);
    EXPECT_EQ(form().Temp, text) << "the refused text stays in Temp";
    EXPECT_EQ(form().MaxTemp, 33);
  }
  EXPECT_TRUE(logged().empty());
}

// The user leaves a refused limit for the e-mail field: the focus comes back to the limit
// field, so the e-mail field was never entered and logs nothing when it gives the focus back.
TEST_F(SettingsWindow, ARefusedLimitKeepsTheFieldTheUserMovedToFromExiting) {
  // The limit is refused while the focus is moving to the e-mail field, not through
  // leaveLimitWith.
  ShowWindow();
  form().CritTemp_Edit->SetFocus();
  form().CritTemp_Edit->SetText("101");
  form().Email_Edit->SetFocus();
  Pump();
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_TRUE(form().CritTemp_Edit->Focused());
  EXPECT_TRUE(logged().empty());

  // Accepted afterwards, the move to the e-mail field goes through, and leaving it logs.
  form().CritTemp_Edit->SetText("60");
  // The e-mail field is entered and then left, so its exit line follows the limit's line.
  form().Email_Edit->SetFocus();
  form().LogEvents_CheckBox->SetFocus();
  Pump();
  EXPECT_EQ(logged(), (std::vector<std::string>{"CHANGED max temperature: 60\xB0",
                                                "CHANGED email address to: "}));
}

// A blank or all-blank text gives no message and no line, and keeps MaxTemp. An accepted value is
// logged on every exit, even when it repeats the current limit.
TEST_F(SettingsWindow, BlankLimitIsIgnoredAndEachExitLogsAgain) {
  form().MaxTemp = 33;
  ShowWindow();
  for (const char* blank : {"", "   "}) {
    leaveLimitWith(blank);
    EXPECT_EQ(form().Temp, blank);
  }
  EXPECT_EQ(form().MaxTemp, 33);
  EXPECT_TRUE(logged().empty());
  EXPECT_TRUE(dialogs.boxes.empty());

  leaveLimitWith("45");
  leaveLimitWith("45");
  EXPECT_EQ(logged(), (std::vector<std::string>{"CHANGED max temperature: 45\xB0",
                                                "CHANGED max temperature: 45\xB0"}));
}

// Each text field logs on every exit, whether or not it changed, and the line carries the text
// exactly as typed, including its blanks.
TEST_F(SettingsWindow, LeavingTheTextFieldsLogsThemAsTypedEvenUnchanged) {
  ShowWindow();
  form().Email_Edit->SetFocus();
  form().SoundPath_Edit->SetFocus();  // e-mail left, empty
  form().Email_Edit->SetFocus();      // sound left, unchanged
  form().Email_Edit->SetText(" ops@example.org ");
  form().SoundPath_Edit->SetFocus();
  form().LogEvents_CheckBox->SetFocus();
  Pump();
  EXPECT_EQ(form().EmailAddr, " ops@example.org ");
  // The lines name the fields, and SoundPath does not hold the layout's "alert.wav".
  EXPECT_EQ(logged(),
            (std::vector<std::string>{"CHANGED email address to: ", "CHANGED sound file to: ",
                                      "CHANGED email address to:  ops@example.org ",
                                      "CHANGED sound file to: "}));
}

// The change handlers copy each keystroke into the field's string without a line. MaxTemp is set
// only when the limit field is left, so it stays 0 here.
TEST_F(SettingsWindow, TextFieldsFollowEveryChangeWithoutALine) {
  form().CritTemp_Edit->SetText("1");
  form().CritTemp_Edit->SetText("12");
  form().Email_Edit->SetText("a");
  form().SoundPath_Edit->SetText("");
  EXPECT_EQ(form().Temp, "12");
  EXPECT_EQ(form().EmailAddr, "a");
  EXPECT_EQ(form().SoundPath, "");
  EXPECT_EQ(form().MaxTemp, 0) << "MaxTemp does not follow the typing";
  EXPECT_TRUE(logged().empty());
}

TEST_F(SettingsWindow, EachOptionsLineFollowsOnlyItsOwnState) {
  using F = TOmbrelis_Form;
  // Member pointers let one table drive every box and the flag it must set.
  struct Case {
    TCheckBox* F::*box;
    bool F::*flag;
    const char* on;
    const char* off;
  };
  const Case cases[] = {
      {&F::LogEvents_CheckBox, &F::LogEvents, "ENABLED Log Events", "DISABLE Log Events"},
      {&F::DiskStatus_CheckBox, &F::DiskStatus, "ENABLED disk status", "DISABLE disk status"},
      {&F::Hibernate_CheckBox, &F::Hibernation, "ENABLED hibernation", "DISABLE hibernation"},
      {&F::TempWarn_CheckBox, &F::TempWarn, "ENABLED temperature warning",
       "DISABLE temperature warning"},
      {&F::PopupNotify_CheckBox, &F::PopupNotification, "ENABLED popup notification",
       "DISABLE popup notification"},
      {&F::EmailNotify_CheckBox, &F::EmailNotification, "ENABLED email notification",
       "DISABLE email notification"},
      {&F::SndFile_CheckBox, &F::PlaySound, "ENABLED play sound", "DISABLE play sound"}};
  // Each option runs twice, first with every other box unticked and then with every other box
  // ticked, so its line and flag can depend only on its own box.
  for (bool othersTicked : {false, true}) {
    // The state of every other option, "Log Events" included, plays no part.
    for (TCheckBox* box : boxes()) {
      // AutoRun is left alone because ticking it writes the registry run value and logs lines of
      // its own.
      if (box != form().AutoRun_CheckBox) box->SetChecked(false);
    }
    for (const Case& c : cases) {
      for (const Case& other : cases) {
        if (other.box != c.box) (form().*other.box)->SetChecked(othersTicked);
      }
      TCheckBox* box = form().*c.box;
      // The box is unticked before the log is cleared, so ticking it is a real change and the log
      // holds only this option's two lines.
      box->SetChecked(false);
      form().Log_Memo->Clear();
      box->SetChecked(true);
      EXPECT_TRUE(form().*c.flag);
      box->SetChecked(false);
      EXPECT_FALSE(form().*c.flag);
      EXPECT_EQ(logged(), (std::vector<std::string>{c.on, c.off}));
    }
  }
}

TEST_F(SettingsWindow, SystemLogEventsFollowsItsBoxWithoutALine) {
  form().SystemLogEvents_CheckBox->SetChecked(true);
  EXPECT_TRUE(form().SystemLog);
  form().SystemLogEvents_CheckBox->SetChecked(false);
  EXPECT_FALSE(form().SystemLog);
  EXPECT_TRUE(logged().empty());
}

TEST_F(SettingsWindow, TemperatureWarningSwitchesTheCheckTimer) {
  TTimer* timer = form().CheckTemp_Timer;
  // The check timer starts disabled and follows the temperature-warning box in both directions.
  ASSERT_FALSE(timer->Enabled());
  form().TempWarn_CheckBox->SetChecked(true);
  EXPECT_TRUE(timer->Enabled());
  form().TempWarn_CheckBox->SetChecked(false);
  EXPECT_FALSE(timer->Enabled());
}

TEST_F(SettingsWindow, AutorunWritesOverwritesAndDeletesTheRunValue) {
  // A value from another place is overwritten with this executable's quoted path.
  setRunValue("\"D:\\elsewhere\\Ombrelis.exe\"");
  form().AutoRun_CheckBox->SetChecked(true);
  EXPECT_TRUE(form().AutoRun);
  // The run value must be a REG_SZ holding this executable's quoted path, replacing the value from
  // elsewhere.
  const auto run = readRunValue();
  ASSERT_TRUE(run);
  EXPECT_EQ(run->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(run->data, expectedRunData());

  form().AutoRun_CheckBox->SetChecked(false);
  EXPECT_FALSE(form().AutoRun);
  EXPECT_FALSE(readRunValue());

  // Unticking when there is no value: the line, and nothing else.
  form().AutoRun_CheckBox->SetChecked(true);
  // The value is removed behind the box's back, so the untick that follows finds nothing to
  // delete. It must still log its line and show no box.
  deleteRunValue();
  form().AutoRun_CheckBox->SetChecked(false);
  EXPECT_FALSE(form().AutoRun);
  EXPECT_FALSE(readRunValue());
  EXPECT_EQ(logged(), (std::vector<std::string>{"ENABLED autorun", "DISABLED autorun",
                                                "ENABLED autorun", "DISABLED autorun"}));
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(SettingsWindow, ChoosingASoundFileFillsTheFieldWithoutALine) {
  // Each queued answer serves one file dialog. A chosen file fills the field through its edit, so
  // runs records SoundPath_Edit once.
  dialogs.fileAnswers.push_back({"C:\\Media\\chimes.wav"});
  form().SndBrowse_Button->Click();
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.fileDialogs[0].filter, "Wave File (*.wav)|*.WAV");
  EXPECT_EQ(form().SoundPath_Edit->Text(), "C:\\Media\\chimes.wav");
  EXPECT_EQ(form().SoundPath, "C:\\Media\\chimes.wav");
  EXPECT_EQ(runs, std::vector<std::string>{"SoundPath_Edit"});

  // An empty answer stands for Cancel: the field keeps its path, and nothing new is recorded in
  // runs.
  dialogs.fileAnswers.push_back({});  // cancelled
  form().SndBrowse_Button->Click();
  EXPECT_EQ(dialogs.fileDialogs.size(), 2u);
  EXPECT_EQ(form().SoundPath, "C:\\Media\\chimes.wav");
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_TRUE(logged().empty());
}

}  // namespace
