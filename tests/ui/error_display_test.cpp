// An error escaping an event handler ends that handler, is shown in the error display, and
// the program goes on.
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "platform/portable/PlatformError.h"
#include "win32/MainWindowFixture.h"

using platform::Application;
using platform::guarded;
using platform::PlatformError;
using platform::ShowMessage;
using platform::TCheckBox;
using platform::TEdit;
using platform::TObject;

namespace {

class ErrorDisplay : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ShowWindow();
  }
};

TEST_F(ErrorDisplay, ShowsTheErrorCaptionedWithTheTitleAndTheProgramGoesOn) {
  form().Main_PageControl->SetActivePage(form().Preferences_TabSheet);
  TCheckBox& box = *form().Hibernate_CheckBox;
  int reachedEnd = 0;
  box.OnClick = [&](TObject*) {
    if (box.Checked()) throw std::runtime_error("Cannot do it");
    ++reachedEnd;
  };

  SendMessageA(box.Handle(), BM_CLICK, 0, 0);  // by the user, through the message path
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Cannot do it.");
  EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
  EXPECT_EQ(dialogs.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(dialogs.boxes[0].owner, form().Handle());
  EXPECT_TRUE(box.Checked());

  // The same control and the window go on working.
  box.SetChecked(false);
  EXPECT_EQ(reachedEnd, 1);
  // Set by code, the handler's error ends the code that set the box, which is itself a
  // handler guarded where it runs; nothing is shown at this level.
  EXPECT_THROW(box.SetChecked(true), std::runtime_error);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_TRUE(IsWindow(form().Handle()));
  EXPECT_TRUE(IsWindowVisible(form().Handle()));
  EXPECT_FALSE(Application().Terminated());
}

TEST_F(ErrorDisplay, AnErrorOfAnEditChangeSetByCodeReachesTheCaller) {
  TEdit& edit = *form().CritTemp_Edit;
  int changes = 0;
  edit.OnChange = [&](TObject*) {
    ++changes;
    if (edit.Text() == "bad") throw std::runtime_error("Refused");
  };
  EXPECT_THROW(edit.SetText("bad"), std::runtime_error);
  EXPECT_EQ(edit.Text(), "bad");
  edit.SetText("bad");  // no change, no handler
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ErrorDisplay, AnErrorInATimerTickIsShownAndTheTimerTicksOn) {
  int ticks = 0;
  form().Hibernate_Timer->OnTimer = [&](TObject*) {
    ++ticks;
    throw std::runtime_error("Tick failed");
  };
  form().Hibernate_Timer->SetInterval(20);
  form().Hibernate_Timer->SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 2; }));
  form().Hibernate_Timer->SetEnabled(false);
  ASSERT_GE(dialogs.boxes.size(), 2u);
  EXPECT_EQ(dialogs.boxes[0].text, "Tick failed.");
}

TEST_F(ErrorDisplay, AnErrorInTheCloseQueryKeepsTheWindowOpen) {
  form().OnCloseQuery = [](TObject*, bool&) { throw std::runtime_error("Cannot create file"); };
  form().Close();
  Pump();
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Cannot create file.");
  EXPECT_TRUE(IsWindowVisible(form().Handle()));
  EXPECT_FALSE(Application().Terminated());
}

// What a handler raises is shown in words: a platform error's message as it was made, a file's
// name letter for letter; what the standard library raises by the want of memory it stands for,
// anything else as an unexpected fault; never the name of an exception's type.
TEST_F(ErrorDisplay, EveryErrorIsShownInWords) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    std::wstring shown;
  };
  const std::wstring omega = L"C:\\omega \u03A9 \u0434\u043E\u043C\\config.xml";
  const Case cases[] = {
      {"platform error", [] { throw PlatformError("'yes' is not a valid boolean value"); },
       L"'yes' is not a valid boolean value."},
      {"platform error in the code page", [] { throw PlatformError("too hot \xB0"); },
       L"too hot \u00B0."},
      {"platform error naming a file",
       [&] { throw PlatformError(L"Cannot create file \"" + omega + L"\". Access denied"); },
       L"Cannot create file \"" + omega + L"\". Access denied."},
      {"out of memory", [] { throw std::bad_alloc(); },
       L"Not enough memory to finish this action."},
      {"text too long", [] { std::string().reserve(std::string().max_size() + 1); },
       L"Not enough memory to finish this action."},
      {"a fault of the program", [] { throw std::out_of_range("vector::_M_range_check"); },
       L"An unexpected fault stopped this action."},
      {"not a standard error", [] { throw 42; }, L"Unknown error."},
  };
  for (const Case& c : cases) {
    dialogs.boxes.clear();
    guarded(c.raise);
    ASSERT_EQ(dialogs.boxes.size(), 1u) << c.what;
    EXPECT_EQ(dialogs.boxes[0].wideText, c.shown) << c.what;
    EXPECT_EQ(dialogs.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR)) << c.what;
    EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis") << c.what;
  }
}

TEST_F(ErrorDisplay, AMessageNamingAFileIsShownLetterForLetter) {
  const std::wstring text = L"The sound file \"D:\\\u65E5\u672C\\bell.wav\" cannot be used";
  ShowMessage(text);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].wideText, text);
  EXPECT_EQ(dialogs.boxes[0].flags, static_cast<UINT>(MB_OK));
}

TEST_F(ErrorDisplay, SimpleMessageIsCaptionedWithTheTitleWithOneOkButton) {
  ShowMessage("Error! Temp Warning must be in [0..100]");
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Error! Temp Warning must be in [0..100]");
  EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
  EXPECT_EQ(dialogs.boxes[0].flags, static_cast<UINT>(MB_OK));
}

}  // namespace
