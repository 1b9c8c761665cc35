// The mail library's test double (built as SendMail_Lib.dll): records each call by position,
// sends nothing. See tests/support/win32/SendMailDouble.h.
#include <windows.h>

#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "platform/MailLibrary.h"
#include "win32/SendMailDouble.h"

namespace {

// Owns the recorded texts; the C record points into them.
struct Stored {
  std::optional<std::string> sender, recipient, subject, body;
  SendMailDoubleCall call{};
};

std::deque<Stored> gCalls;  // a deque keeps earlier records in place as calls are added
std::int32_t gResult = 1;
std::optional<std::string> gReply;  // what SendMail leaves in argument 1; none: null
std::int32_t gTextsOutstanding = 0;

std::optional<std::string> keep(const char* s) {
  return s ? std::optional<std::string>(s) : std::nullopt;
}

const char* view(const std::optional<std::string>& s) {
  return s ? s->c_str() : nullptr;
}

}  // namespace

extern "C" int32_t __stdcall SendMail(char** reply, const char* sender, const char* recipient,
                                      uint32_t reserved4, uint32_t reserved5, const char* subject,
                                      const char* body, uint32_t reserved8, uint32_t timeoutMs) {
  Stored& s = gCalls.emplace_back();
  s.sender = keep(sender);
  s.recipient = keep(recipient);
  s.subject = keep(subject);
  s.body = keep(body);
  s.call = {reply != nullptr, reply != nullptr && *reply == nullptr,
            view(s.sender),   view(s.recipient),
            reserved4,        reserved5,
            view(s.subject),  view(s.body),
            reserved8,        timeoutMs};
  if (reply && gReply) {
    *reply = new char[gReply->size() + 1];
    std::memcpy(*reply, gReply->c_str(), gReply->size() + 1);
    ++gTextsOutstanding;
  }
  return gResult;
}

extern "C" void __stdcall SendMail_FreeText(char* text) {
  if (!text) return;
  delete[] text;
  --gTextsOutstanding;
}

extern "C" void SendMailDouble_Reset(std::int32_t result, const char* reply) {
  gCalls.clear();
  gResult = result;
  gReply = keep(reply);
  gTextsOutstanding = 0;
}

extern "C" std::int32_t SendMailDouble_CallCount() {
  return static_cast<std::int32_t>(gCalls.size());
}

extern "C" const SendMailDoubleCall* SendMailDouble_Call(std::int32_t index) {
  return &gCalls.at(static_cast<std::size_t>(index)).call;
}

extern "C" std::int32_t SendMailDouble_TextsOutstanding() {
  return gTextsOutstanding;
}
