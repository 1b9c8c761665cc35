#pragma once

#include "platform/portable/FileSeam.h"

// The installed file system (the real Win32 one unless a test installed another).
IFileSystem& FileSystem();
// Installs a file system; gives back the previous one. nullptr restores the real one.
IFileSystem* InstallFileSystem(IFileSystem* seam);

// The process's current folder, without a trailing separator (except at a drive's root).
std::string CurrentFolder();

// The full path of the running executable.
std::string ExecutablePath();

// The system's text for an error code, without the trailing full stop and line break (the
// error display adds its own full stop).
std::string systemErrorText(unsigned long code);
