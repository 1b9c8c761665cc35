/*
 * Reads the record of the SendMail double DLL this process has already loaded. The constructor
 * looks up the four exports by name and resets the record with the chosen result and reply. It
 * keeps three of those exports for later reads. calls() copies each recorded C struct into a
 * SendMailCall that owns its strings, turning null pointers into nullopt.
 */
#include "SendMailDouble.h"

#include <windows.h>

#include <stdexcept>

namespace {

std::optional<std::string> text(const char* s) {
  return s ? std::optional<std::string>(s) : std::nullopt;
}

void print(std::ostream& out, const std::optional<std::string>& s) {
  if (s)
    out << '"' << *s << '"';
  else
    out << "null";
}

template <typename Fn>
Fn find(HMODULE module, const char* name) {
  // A missing module and a missing export end the same way: both give a null proc and the same
  // exception, so a process that loaded the real library, or none, fails at construction.
  FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
  if (!proc)
    throw std::runtime_error("the loaded SendMail_Lib.dll is not the SendMail double (no " +
                             std::string(name) + ")");
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SendMailCall& call) {
  // Argument 1 prints as null when no pointer was passed, as &empty when it pointed to a null
  // text, and as &text otherwise; e.g. replyGiven 1 with replyEmptyBefore 0 prints &text.
  out << "SendMail(" << (call.replyGiven ? (call.replyEmptyBefore ? "&empty" : "&text") : "null")
      << ", ";
  print(out, call.sender);
  out << ", ";
  print(out, call.recipient);
  out << ", " << call.arg4 << ", " << call.arg5 << ", ";
  print(out, call.subject);
  out << ", ";
  print(out, call.body);
  return out << ", " << call.arg8 << ", " << call.arg9 << ")";
}

SendMailDouble::SendMailDouble(std::int32_t result, std::optional<std::string> reply) {
  // GetModuleHandleA only finds a module that is already loaded, so this never loads the DLL
  // itself.
  HMODULE module = GetModuleHandleA("SendMail_Lib.dll");
  auto reset = find<void (*)(std::int32_t, const char*)>(module, "SendMailDouble_Reset");
  callCount_ = find<CountFn>(module, "SendMailDouble_CallCount");
  call_ = find<CallFn>(module, "SendMailDouble_Call");
  textsOutstanding_ = find<CountFn>(module, "SendMailDouble_TextsOutstanding");
  // Reset runs after all four lookups have succeeded, so a failed lookup throws before the record
  // is cleared; a nullopt reply passes null.
  reset(result, reply ? reply->c_str() : nullptr);
}

std::vector<SendMailCall> SendMailDouble::calls() const {
  std::vector<SendMailCall> calls;
  for (std::int32_t i = 0, n = callCount_(); i < n; ++i) {
    const SendMailDoubleCall& c = *call_(i);
    calls.push_back({c.replyGiven != 0, c.replyEmptyBefore != 0, text(c.sender), text(c.recipient),
                     c.arg4, c.arg5, text(c.subject), text(c.body), c.arg8, c.arg9});
  }
  return calls;
}

int SendMailDouble::textsOutstanding() const {
  return textsOutstanding_();
}
