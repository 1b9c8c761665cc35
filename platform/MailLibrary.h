// The mail library SendMail_Lib.dll: sends one plain-text e-mail through an SMTP relay, in one
// synchronous call. Its two exports are declared here, in platform/ itself, which both sides may
// include: the mail seam (Mail.cpp) imports them and the library (mail/SendMail_Lib.cpp) defines
// them, so that platform/ never includes the tier above it.
//
// The relay and the session's bounds are set in "SendMail_Lib.ini" beside the DLL, here with
// their defaults and ranges:
//   [Relay]
//   Host=127.0.0.1          name or address of the relay
//   Port=25                 1 to 65535
//   ReplyTimeoutMs=10000    100 to 600000: the longest wait for the connection and each reply
//   SessionTimeoutMs=30000  100 to 600000: the longest the whole call may take
//   MaxReplyBytes=65536     512 to 1073741824: the most bytes one reply may hold in all
// A missing file or key, an empty Host, and a number that is not written in decimal digits alone
// (blanks around them allowed; no sign, no unit) or lies outside its range give the default: a
// value out of range is not brought to its nearest end. One reply line may hold at most 4096
// bytes.
//
// However the relay behaves (silent, slow, or talking without end), a call returns within the
// session's time: once a deadline has passed, nothing more is read from or sent to the relay.
// Looking up a relay's name counts against the same time.
//
// Both exports use the 32-bit standard calling convention; the program binds them through its
// import table (import library made from mail/SendMail_Lib.def).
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
//   9 timeoutMs  The least time in milliseconds the caller grants the whole session: the
//                session may take the larger of this and SessionTimeoutMs, never more. (Ombrelis
//                passes 1000, so for it the settings file alone sets the bound.)
// An address or subject holding CR or LF, an address holding a blank, another control
// character, "<" or ">" (after the blanks and tabs around it are dropped), a null text argument
// or a reserved argument other than 0 is refused before any connection is made.
// The message goes out with the headers From, To, Subject, Date, MIME-Version 1.0, Content-Type
// text/plain with the character set of the process's ANSI code page, and
// Content-Transfer-Encoding 8bit. A relay that refuses EHLO with a 5xx reply is greeted with HELO.
// A reply line must start with three digits followed by a blank, a dash or the line's end.
// Result: 1 when the relay accepted the message for delivery, 0 otherwise; the text in
// argument 1 then says why (a refusal: the relay's reply; else the library's own words).
int32_t __stdcall SendMail(char** reply, const char* sender, const char* recipient,
                           uint32_t reserved4, uint32_t reserved5, const char* subject,
                           const char* body, uint32_t reserved8, uint32_t timeoutMs);

// Releases a text that SendMail left in its first argument; null is ignored.
void __stdcall SendMail_FreeText(char* text);

#ifdef __cplusplus
}
#endif
