#pragma once

#include <string>

#include "platform/portable/FileSeam.h"
#include "platform/portable/Seam.h"

namespace platform {

// The real file system is the Win32 one.
template <>
IFileSystem& Seam<IFileSystem>::real;

// The process's current folder, without a trailing separator (except at a drive's root).
std::wstring currentFolder();

// The path as the wide file functions take it. A path too long for the plain form (MAX_PATH
// characters or more, for a relative path its full path) becomes its full path in the long-path
// form, "\\?\C:\..." or "\\?\UNC\server\share\...", which the system takes at any length.
std::wstring systemPath(const std::wstring& path);

}  // namespace platform
