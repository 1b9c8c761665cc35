#pragma once
// Windows path strings taken apart and put together, without asking the system: the folder of
// the executable's path, a file beside it, and a relative path taken from a given folder
// rather than from whatever the process's current folder is by then.
#include <string>
#include <string_view>

namespace platform {

// The folder part of a path with its trailing separator ("\", "/" or a drive's ":") kept;
// empty when the path has none.
std::string folderOf(std::string_view path);

// The file `name` in the folder of `path` (for example the read-me beside the executable).
std::string pathBeside(std::string_view path, std::string_view name);

// `path` as seen from `folder`: an absolute path ("C:\...", "\\server\...") stays as it is; a
// path from the root ("\x.wav") takes the folder's drive; a drive-relative one ("C:x.wav") on
// the folder's drive and any other relative path are put below the folder. An empty path
// stays empty.
std::string resolvePath(std::string_view folder, std::string_view path);

}  // namespace platform
