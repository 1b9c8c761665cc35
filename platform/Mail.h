// The mail seam: the program's one call into the mail library (SendMail_Lib.dll), with the
// library's nine arguments by position, and the release of the text it leaves in argument 1.
// By default both go to the DLL through the import table (see MailLibrary.h).
#pragma once

#include <cstdint>

#include "platform/portable/Seam.h"

namespace platform {

class IMail {
 public:
  virtual ~IMail() = default;
  virtual std::int32_t sendMail(char** reply, const char* sender, const char* recipient,
                                std::uint32_t arg4, std::uint32_t arg5, const char* subject,
                                const char* body, std::uint32_t arg8, std::uint32_t arg9) = 0;
  virtual void freeText(char* text) = 0;
};

template <>
IMail& Seam<IMail>::real;

}  // namespace platform
