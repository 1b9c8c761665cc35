// The test double of the mail library: a DLL named SendMail_Lib.dll (target SendMail_Double)
// that exports SendMail and SendMail_FreeText like the real one, so a test program binds it
// through its import table exactly as the program binds the real library. It sends nothing;
// it records every call's arguments by position and counts the texts it hands out in
// argument 1 that were not released.
//
// A test executable gets it with, in its CMakeLists:
//   ombrelis_add_test(my_test SOURCES ... LIBS ombrelis_platform ombrelis_test_support)
//   ombrelis_use_sendmail(my_test SendMail_Double)
// and reads the record through the SendMailDouble class below.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The double's own exports (plain C names, read with GetProcAddress).
extern "C" {
struct SendMailDoubleCall {
  std::int32_t replyGiven;        // argument 1 was not null
  std::int32_t replyEmptyBefore;  // ... and the text pointer it points to was null
  const char* sender;             // arguments 2, 3, 6 and 7; null when null was passed
  const char* recipient;
  std::uint32_t arg4;
  std::uint32_t arg5;
  const char* subject;
  const char* body;
  std::uint32_t arg8;
  std::uint32_t arg9;
};
}

// One recorded SendMail call.
struct SendMailCall {
  bool replyGiven = false;
  bool replyEmptyBefore = false;
  std::optional<std::string> sender;
  std::optional<std::string> recipient;
  std::uint32_t arg4 = 0;
  std::uint32_t arg5 = 0;
  std::optional<std::string> subject;
  std::optional<std::string> body;
  std::uint32_t arg8 = 0;
  std::uint32_t arg9 = 0;
  bool operator==(const SendMailCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SendMailCall& call);

// The record of the SendMail_Lib.dll this process loaded, which must be the double (throws
// std::runtime_error otherwise). Construction clears the record.
class SendMailDouble {
 public:
  // What SendMail returns from now on, and the text it leaves in argument 1 (none: it leaves
  // the pointer null).
  static constexpr char kDefaultReply[] = "250 recorded by the SendMail double";
  explicit SendMailDouble(std::int32_t result = 1,
                          std::optional<std::string> reply = std::string(kDefaultReply));
  std::vector<SendMailCall> calls() const;
  // Texts handed out in argument 1 and not yet given to SendMail_FreeText.
  int textsOutstanding() const;

 private:
  using CountFn = std::int32_t (*)();
  using CallFn = const SendMailDoubleCall* (*)(std::int32_t);
  CountFn callCount_ = nullptr;
  CallFn call_ = nullptr;
  CountFn textsOutstanding_ = nullptr;
};
