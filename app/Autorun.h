#pragma once

// The autorun value: "Ombrelis" in the current user's Run key, the quoted path of this
// executable. Each logs its line first; registry results are not tested.
void EnableAutoRun();
void DisableAutoRun();
