// SendMail_Lib.dll: sends one plain-text e-mail through an SMTP relay, in one synchronous call.
//
// The relay is named in "SendMail_Lib.ini" beside the DLL:
//   [Relay]
//   Host=127.0.0.1
//   Port=25
// A missing file or key gives these defaults.
//
// Both exports use the 32-bit standard calling convention; the program binds them through its
// import table (import library made from SendMail_Lib.def).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Arguments, by position:
//   1 reply      Address of the caller's text pointer, which should be null before the call.
//                The library leaves a text there (null only when out of memory): the relay's
//                last reply, or why the message was not sent. Release it with
//                SendMail_FreeText. May itself be null.
//   2 sender     Envelope sender and "From:" header.
//   3 recipient  Envelope recipient and "To:" header; blanks and tabs around it are ignored.
//   4 reserved   Must be 0.
//   5 reserved   Must be 0.
//   6 subject    "Subject:" header.
//   7 body       Plain text; lines may end with CR LF, LF or CR and are sent with CR LF.
//   8 reserved   Must be 0.
//   9 timeoutMs  Limit for the whole SMTP session in milliseconds, connecting included.
// An address or subject holding CR or LF, a null text argument or a reserved argument other
// than 0 is refused before any connection is made.
// Result: 1 when the relay accepted the message for delivery, 0 otherwise.
int32_t __stdcall SendMail(char** reply, const char* sender, const char* recipient,
                           uint32_t reserved4, uint32_t reserved5, const char* subject,
                           const char* body, uint32_t reserved8, uint32_t timeoutMs);

// Releases a text that SendMail left in its first argument; null is ignored.
void __stdcall SendMail_FreeText(char* text);

#ifdef __cplusplus
}
#endif
