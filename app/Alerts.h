#pragma once
// The power actions of the alerts, free-standing beside the main window's handlers.
#include <cstdint>

// Enables the shutdown privilege of this process's token; a failing step is not reported.
void EnableShutdownPrivilege();

// Enables the shutdown privilege and asks the system to end the session with these
// ExitWindowsEx flags; true when the request was accepted.
bool ShutdownWindows(std::uint32_t ExitFlags);
