#pragma once
// The window classes of our own windows (the application's, the controls', the timer's, the
// tray icon's), and the one way such a window reaches its object.
#include <windows.h>

namespace platform {

// Registers a class of this executable that asks for double-clicks and shows the arrow
// cursor; the background brush may be null (the window paints itself). Gives the class atom,
// 0 when the system refuses it.
ATOM registerWindowClass(const char* name, WNDPROC procedure, HBRUSH background);

// A window of our own class is tied to its object at creation: the object goes to
// CreateWindowEx as the creation parameter, and the class's window procedure keeps it from
// WM_NCCREATE on (the system's control classes are subclassed instead). Called first in the
// window procedure with every message, it gives the object, or nullptr before WM_NCCREATE and
// once the window is untied.
void* tieWindowObject(HWND window, UINT message, LPARAM lParam);
// The object tied to a window of our own class, or nullptr.
void* windowObject(HWND window);
// The window no longer reaches its object: its messages go to the default procedure.
void untieWindowObject(HWND window);

}  // namespace platform
