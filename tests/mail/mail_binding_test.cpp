// The program's mail seam, by default, calls SendMail_Lib.dll through the import table with the
// nine arguments by position; here the DLL beside the test is the recording double.
#include <gtest/gtest.h>

#include "platform/Mail.h"
#include "win32/SendMailDouble.h"

using platform::IMail;
using platform::Seam;

namespace {

TEST(MailSeam, PassesTheNineArgumentsByPositionToTheLibrary) {
  SendMailDouble library;
  char* reply = nullptr;
  // A distinct value in every position, so a swap cannot go unseen.
  EXPECT_EQ(
      Seam<IMail>::get().sendMail(&reply, "from@example.org", " to@example.org ", 4, 5, "subject",
                                  "body \xB0"
                                  "C",
                                  8, 1000),
      1);
  EXPECT_EQ(Seam<IMail>::get().sendMail(nullptr, "s", "r", 0, 0, nullptr, "", 0, 9), 1);

  SendMailCall first{true,
                     true,
                     "from@example.org",
                     " to@example.org ",
                     4,
                     5,
                     "subject",
                     "body \xB0"
                     "C",
                     8,
                     1000};
  SendMailCall second{false, false, "s", "r", 0, 0, std::nullopt, "", 0, 9};
  EXPECT_EQ(library.calls(), (std::vector<SendMailCall>{first, second}));

  // The text left in argument 1 goes back to the library that made it.
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(library.textsOutstanding(), 1);
  Seam<IMail>::get().freeText(reply);
  EXPECT_EQ(library.textsOutstanding(), 0);
}

TEST(MailSeam, GivesBackTheLibrarysResult) {
  SendMailDouble library(0);
  EXPECT_EQ(Seam<IMail>::get().sendMail(nullptr, "s", "r", 0, 0, "t", "b", 0, 1000), 0);
}

TEST(MailSeam, InstalledSeamTakesTheCallsUntilRemoved) {
  struct Recorder final : IMail {
    std::vector<std::string> recipients;
    std::int32_t sendMail(char**, const char*, const char* recipient, std::uint32_t, std::uint32_t,
                          const char*, const char*, std::uint32_t, std::uint32_t) override {
      recipients.emplace_back(recipient);
      return 7;
    }
    void freeText(char*) override {}
  } recorder;
  SendMailDouble library;

  IMail* previous = Seam<IMail>::install(&recorder);
  EXPECT_EQ(Seam<IMail>::get().sendMail(nullptr, "s", "seam", 0, 0, "t", "b", 0, 1000), 7);
  EXPECT_EQ(Seam<IMail>::install(previous), &recorder);
  EXPECT_EQ(Seam<IMail>::get().sendMail(nullptr, "s", "library", 0, 0, "t", "b", 0, 1000), 1);

  EXPECT_EQ(recorder.recipients, std::vector<std::string>{"seam"});
  ASSERT_EQ(library.calls().size(), 1u);
  EXPECT_EQ(library.calls()[0].recipient, "library");
}

}  // namespace
