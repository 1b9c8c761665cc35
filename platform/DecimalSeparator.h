#pragma once

namespace platform {

// The decimal separator of the user's regional settings ("." when the system gives none).
char systemDecimalSeparator();

}  // namespace platform
