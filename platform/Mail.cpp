/*
 * Supplies the mail seam's real side, which forwards both calls unchanged to the mail library's
 * two exports and is installed as the default instance of Seam<IMail>.
 */
#include "platform/Mail.h"

#include "platform/MailLibrary.h"

namespace platform {
namespace {

class RealMail final : public IMail {
 public:
  std::int32_t sendMail(char** reply, const char* sender, const char* recipient, std::uint32_t arg4,
                        std::uint32_t arg5, const char* subject, const char* body,
                        std::uint32_t arg8, std::uint32_t arg9) override {
    // Nothing is checked here: the library itself refuses a null text or a nonzero reserved
    // argument before connecting.
    return ::SendMail(reply, sender, recipient, arg4, arg5, subject, body, arg8, arg9);
  }
  void freeText(char* text) override { ::SendMail_FreeText(text); }
};

RealMail realMail;

}  // namespace

template <>
IMail& Seam<IMail>::real = realMail;

}  // namespace platform
