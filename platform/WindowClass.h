#pragma once
// The window classes of our own windows (the application's, the tray icon's, the controls').
#include <windows.h>

namespace platform {

// Registers a class of this executable that asks for double-clicks and shows the arrow
// cursor; the background brush may be null (the window paints itself). Gives the class atom,
// 0 when the system refuses it.
ATOM registerWindowClass(const char* name, WNDPROC procedure, HBRUSH background);

}  // namespace platform
