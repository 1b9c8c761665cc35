#pragma once
// The owning handle types of the Win32 layers. Each is a UniqueHandle (platform/portable) that
// names the handle and the one call that gives it back, so that every handle is released
// exactly once, on every path. The owning types that live elsewhere, beside what they need:
//   - handles given back through the seam that opened them sit beside their seam: event
//     sources (EventLog.h), process tokens (Power.h), devices (drive/device_io.h);
//   - the mail library's sockets and address lists, and its use of Winsock, need Winsock's
//     headers and are in mail/SendMail_Lib.cpp.
// A window's device context and an object selected into a context are given back to where
// they came from rather than destroyed; their owners are at the end of this file.
#include <windows.h>

#include <commctrl.h>

#include <utility>

#include "platform/portable/UniqueHandle.h"

namespace platform {

namespace handle_traits {
template <class H, void (*Close)(H)>
struct NullIsNone {
  using Handle = H;
  static Handle invalid() { return nullptr; }
  static void close(Handle h) { Close(h); }
};
inline void closeKernelHandle(HANDLE h) {
  ::CloseHandle(h);
}
inline void closeRegistryKey(HKEY k) {
  ::RegCloseKey(k);
}
template <class H>
void deleteGdiObject(H o) {
  ::DeleteObject(o);
}
inline void deleteMemoryDc(HDC dc) {
  ::DeleteDC(dc);
}
inline void destroyIcon(HICON i) {
  ::DestroyIcon(i);
}
inline void destroyMenu(HMENU m) {
  ::DestroyMenu(m);
}
inline void destroyImageList(HIMAGELIST l) {
  ::ImageList_Destroy(l);
}
inline void destroyWindow(HWND w) {
  ::DestroyWindow(w);
}
inline void freeLocalMemory(HLOCAL m) {
  ::LocalFree(m);
}
inline void freeLibrary(HMODULE m) {
  ::FreeLibrary(m);
}

// Files and devices say "no handle" with INVALID_HANDLE_VALUE.
struct File {
  using Handle = HANDLE;
  static Handle invalid() { return INVALID_HANDLE_VALUE; }
  static void close(Handle h) { ::CloseHandle(h); }
};
}  // namespace handle_traits

// Files and devices that CreateFile opens.
using UniqueFileHandle = UniqueHandle<handle_traits::File>;
// Other kernel objects that CloseHandle closes and that say "no handle" with null: the mail
// library's events and threads. (A process token is closed through the power seam that opened
// it: UniqueToken, Power.h.)
using UniqueKernelHandle =
    UniqueHandle<handle_traits::NullIsNone<HANDLE, handle_traits::closeKernelHandle>>;
using UniqueRegistryKey =
    UniqueHandle<handle_traits::NullIsNone<HKEY, handle_traits::closeRegistryKey>>;
using UniqueBitmap =
    UniqueHandle<handle_traits::NullIsNone<HBITMAP, handle_traits::deleteGdiObject<HBITMAP>>>;
using UniqueFont =
    UniqueHandle<handle_traits::NullIsNone<HFONT, handle_traits::deleteGdiObject<HFONT>>>;
using UniqueBrush =
    UniqueHandle<handle_traits::NullIsNone<HBRUSH, handle_traits::deleteGdiObject<HBRUSH>>>;
using UniqueMemoryDc = UniqueHandle<handle_traits::NullIsNone<HDC, handle_traits::deleteMemoryDc>>;
using UniqueIcon = UniqueHandle<handle_traits::NullIsNone<HICON, handle_traits::destroyIcon>>;
using UniqueMenu = UniqueHandle<handle_traits::NullIsNone<HMENU, handle_traits::destroyMenu>>;
using UniqueImageList =
    UniqueHandle<handle_traits::NullIsNone<HIMAGELIST, handle_traits::destroyImageList>>;
// A window we made and destroy: a control's, the application's, a timer's and the tray icon's
// hidden one.
using UniqueWindow = UniqueHandle<handle_traits::NullIsNone<HWND, handle_traits::destroyWindow>>;
// Memory the system allocated for the caller with LocalAlloc (FormatMessage's text).
using UniqueLocalMemory =
    UniqueHandle<handle_traits::NullIsNone<HLOCAL, handle_traits::freeLocalMemory>>;
// One reference on a loaded module (LoadLibrary, GetModuleHandleEx without the flag that
// leaves the count alone).
using UniqueModule = UniqueHandle<handle_traits::NullIsNone<HMODULE, handle_traits::freeLibrary>>;

// A window's device context, taken with GetDC and given back with ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_) ::ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a device context for a while; the previous one goes back at the end.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (*this) ::SelectObject(dc_, previous_);
  }
  // Whether the object went in.
  explicit operator bool() const { return previous_ && previous_ != HGDI_ERROR; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace platform
