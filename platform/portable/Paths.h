#pragma once
// Windows paths taken apart and put together, without asking the system: the folder of the
// executable's path, a file beside it, and a relative path taken from a given folder rather
// than from whatever the process's current folder is by then. Paths are UTF-16, as the system
// gives them, so that a folder of any name is one the program can use.
#include <string>
#include <string_view>

namespace platform {

// The folder part of a path with its trailing separator ("\", "/" or a drive's ":") kept;
// empty when the path has none.
std::wstring folderOf(std::wstring_view path);

// The file `name` in the folder of `path` (for example the read-me beside the executable).
std::wstring pathBeside(std::wstring_view path, std::wstring_view name);

// The name of the file at the end of a path: what follows its last separator.
std::wstring fileNameOf(std::wstring_view path);

// `path` as seen from `folder`: an absolute path ("C:\...", "\\server\...") stays as it is; a
// path from the root ("\x.wav") takes the folder's drive; a drive-relative one ("C:x.wav") on
// the folder's drive and any other relative path are put below the folder. An empty path
// stays empty.
std::wstring resolvePath(std::wstring_view folder, std::wstring_view path);

}  // namespace platform
