// The program's own settings for its e-mails.
#pragma once

namespace app {

// Sender of the alert and test e-mails, fixed; the relay is set in the mail library's own
// settings file. A reserved domain, so no real mailbox is ever impersonated.
inline constexpr char kAlertSender[] = "ombrelis-alert@ombrelis.invalid";

}  // namespace app
