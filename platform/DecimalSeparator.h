#pragma once

// The decimal separator of the user's regional settings ("." when the system gives none).
char SystemDecimalSeparator();
