// The e-mail test button of the preferences page, and the alert sound's command string.
#include <optional>
#include <string>
#include <vector>

#include "AlertFixture.h"
#include "app/MailSettings.h"

using app::kAlertSender;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MailTestButton : public AlertFixture {};

struct MailTestCase {
  const char* name;
  int drive0;  // 0: no drive 0 at all; -9999: drive 0 without a temperature
  const char* body;
};

class MailTestBody : public AlertFixture, public ::testing::WithParamInterface<MailTestCase> {};

TEST_P(MailTestBody, SendsDriveZerosTemperatureAndConfirms) {
  const MailTestCase& c = GetParam();
  if (c.drive0 == -9999)
    drives.add(0, DriveWithoutTemperature());
  else if (c.drive0 != 0)
    drives.add(0, DriveAt(c.drive0));
  drives.add(1, DriveAt(33));
  AddRow(1);                               // drive 0 is read whether or not the strip shows it
  form().EmailAddr = " ops@example.org ";  // the option itself stays off

  form().MailTest_Button->Click();

  SendMailCall expected{true,   true, kAlertSender, " ops@example.org ", 0, 0, "Ombrelis Alert!",
                        c.body, 0,    1000};
  EXPECT_THAT(mail.calls(), ElementsAre(expected));
  EXPECT_EQ(mail.textsOutstanding(), 0);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "The Alert! Message was sent to:  ops@example.org ");
  EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
  EXPECT_EQ(dialogs.boxes[0].flags, static_cast<UINT>(MB_OK));
  EXPECT_THAT(Logged(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MailTestBody,
    ::testing::Values(MailTestCase{"DegreesCelsius", 42,
                                   "The current temperature is: 42\xB0"
                                   "C"},
                      MailTestCase{"NoTemperature", -9999, "The current temperature is: N/A"},
                      MailTestCase{"NoDriveZero", 0, "The current temperature is: N/A"}),
    [](const ::testing::TestParamInfo<MailTestCase>& info) {
      return std::string(info.param.name);
    });

// The box says whether the library sent the mail; when not, it gives the library's reason.
TEST_F(MailTestButton, TellsWhetherTheMailWasSent) {
  struct Case {
    const char* what;
    std::int32_t result;
    std::optional<std::string> reply;  // the library's text in argument 1
    const char* box;
  } cases[] = {
      {"sent", 1, "250 queued as 1", "The Alert! Message was sent to:  ops@example.org "},
      {"sent without a text", 1, std::nullopt, "The Alert! Message was sent to:  ops@example.org "},
      {"not sent", 0, "cannot reach relay 127.0.0.1:25",
       "The Alert! Message was not sent to:  ops@example.org \r\n"
       "cannot reach relay 127.0.0.1:25"},
      {"refused with a reply of two lines", 0, "550-no such user\r\n550 try another",
       "The Alert! Message was not sent to:  ops@example.org \r\n"
       "550-no such user\r\n550 try another"},
      {"not sent, no text", 0, std::nullopt,
       "The Alert! Message was not sent to:  ops@example.org \r\n"
       "the mail library gave no reason"},
      {"a result other than 1", 2, "250 queued as 1",
       "The Alert! Message was not sent to:  ops@example.org \r\n250 queued as 1"},
  };
  drives.add(0, DriveAt(42));
  form().EmailAddr = " ops@example.org ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mail = SendMailDouble(c.result, c.reply);
    dialogs.boxes.clear();

    form().MailTest_Button->Click();

    EXPECT_EQ(mail.calls().size(), 1u);
    EXPECT_EQ(mail.textsOutstanding(), 0);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, c.box);
    EXPECT_EQ(dialogs.boxes[0].caption, "Ombrelis");
    EXPECT_EQ(dialogs.boxes[0].flags, static_cast<UINT>(MB_OK));
  }
  EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(MailTestButton, BlankAddressDoesNothingAtAll) {
  drives.add(0, DriveAt(42));
  for (const char* address : {"", "    ", "\t \r\n"}) {
    form().EmailAddr = address;
    form().MailTest_Button->Click();
  }
  EXPECT_THAT(mail.calls(), IsEmpty());
  EXPECT_THAT(dialogs.boxes, IsEmpty());
  EXPECT_THAT(drives.requests(), IsEmpty());
}

class AlertSound : public AlertFixture {
 protected:
  void SetUp() override {
    AlertFixture::SetUp();
    drives.add(0, DriveAt(60));
    AddRow(0);
    SetLimit(50);
  }
  ScratchFolder folder{"alert sound"};
};

TEST_F(AlertSound, PlaysAPathWithBlanksBetweenQuotes) {
  form().PlaySound = true;
  form().SoundPath = SoundFile(folder, "alarm tone notify.wav");

  CheckTick();

  EXPECT_THAT(sound.commands, ElementsAre("Play \"" + form().SoundPath + "\""));
}

TEST_F(AlertSound, RelativePathIsFoundInTheFolderTheProgramStartedIn) {
  const std::string file = SoundFile(folder, "alarm tone.wav");
  form().startFolder =
      folder.widePath();  // as the current folder is given: no separator at the end
  form().PlaySound = true;
  form().SoundPath = "alarm tone.wav";

  // The current folder (another one, as a file dialog may leave it) plays no part.
  CheckTick();
  EXPECT_THAT(sound.commands, ElementsAre("Play \"" + file + "\""));

  // Nor does a file of that name in the current folder.
  sound.commands.clear();
  form().startFolder = folder.wideFile(L"elsewhere");
  ScratchFolder other("alert sound other");
  SoundFile(other, "alarm tone.wav");
  {
    CurrentFolder inOther(other.path());
    CheckTick();
  }
  EXPECT_THAT(sound.commands, IsEmpty());
}

// A start folder whose name the code page cannot spell: the relative path is played from it,
// letter for letter, and the field keeps the code page's text the user typed.
TEST_F(AlertSound, RelativePathIsPlayedFromAStartFolderOfAnyName) {
  ScratchFolder start(L"alert sound \u03A9 \u0434\u043E\u043C \u65E5");
  writeFileBytes(start.wideFile(L"alarm \u00E9t\u00E9.wav"), "RIFF");
  form().startFolder = start.widePath();
  form().PlaySound = true;
  const std::string typed = codePageText(L"alarm \u00E9t\u00E9.wav");  // as typed, in the code page
  form().SoundPath = typed;

  CheckTick();
  EXPECT_THAT(sound.wideCommands,
              ElementsAre(L"Play \"" + start.wideFile(L"alarm \u00E9t\u00E9.wav") + L"\""));
  EXPECT_EQ(form().SoundPath, typed);
}

TEST_F(AlertSound, MissingFilePlaysNothing) {
  form().PlaySound = true;
  form().SoundPath = folder.file("missing.wav");

  CheckTick();

  EXPECT_THAT(sound.commands, IsEmpty());
  EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(AlertSound, SoundOffPlaysNothing) {
  form().SoundPath = SoundFile(folder, "alert.wav");

  CheckTick();

  EXPECT_THAT(sound.commands, IsEmpty());
}

TEST_F(AlertSound, FailedCommandIsNotNoticed) {
  sound.result = false;
  form().PlaySound = true;
  form().SoundPath = SoundFile(folder, "alert.wav");

  CheckTick();

  EXPECT_EQ(sound.commands.size(), 1u);
  EXPECT_THAT(dialogs.boxes, IsEmpty());
  EXPECT_THAT(Logged(), IsEmpty());
}

}  // namespace
