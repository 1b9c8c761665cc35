/*
 * Takes Windows paths apart and puts them together as plain text, without the system. folderOf and
 * fileNameOf cut at the last backslash, slash or colon. resolvePath sorts a path into share,
 * root-relative, drive-absolute, drive-relative or plain relative, and joins it to the folder to
 * match.
 */
#include "platform/portable/Paths.h"

namespace platform {

namespace {

// The colon splits too, so "C:x.wav" parts into "C:" and "x.wav"; isSeparator below leaves it out
// because there a colon only marks a drive.
constexpr wchar_t kSeparators[] = L"\\/:";

bool isSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

bool isAsciiLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

wchar_t upper(wchar_t c) {
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool hasDrive(std::wstring_view path) {
  return path.size() >= 2 && path[1] == L':' && isAsciiLetter(path[0]);
}

bool sameDrive(std::wstring_view a, std::wstring_view b) {
  // Callers check hasDrive on both paths first, so index 0 exists.
  return upper(a[0]) == upper(b[0]);
}

std::wstring withSeparator(std::wstring_view folder) {
  std::wstring joined(folder);
  // No backslash follows an existing separator or a drive's colon, so "C:" and "x" give "C:x"; an
  // empty folder leaves the path relative.
  if (!joined.empty() && !isSeparator(joined.back()) && joined.back() != L':') joined += L'\\';
  return joined;
}

}  // namespace

std::wstring folderOf(std::wstring_view path) {
  const std::size_t end = path.find_last_of(kSeparators);
  return end == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, end + 1));
}

std::wstring pathBeside(std::wstring_view path, std::wstring_view name) {
  return folderOf(path) + std::wstring(name);
}

std::wstring fileNameOf(std::wstring_view path) {
  const std::size_t end = path.find_last_of(kSeparators);
  return std::wstring(end == std::wstring_view::npos ? path : path.substr(end + 1));
}

std::wstring resolvePath(std::wstring_view folder, std::wstring_view path) {
  if (path.empty()) return std::wstring();
  if (isSeparator(path[0])) {
    if (path.size() >= 2 && isSeparator(path[1])) return std::wstring(path);  // \\server\share
    // With folder "D:\a", "\x.wav" becomes "D:\x.wav"; a folder without a drive leaves the path as
    // it is.
    return hasDrive(folder) ? std::wstring(folder.substr(0, 2)) + std::wstring(path)
                            : std::wstring(path);
  }
  if (hasDrive(path)) {
    if (path.size() >= 3 && isSeparator(path[2])) return std::wstring(path);
    // On another drive, "C:x.wav" with folder "D:\a" stays "C:x.wav".
    if (!hasDrive(folder) || !sameDrive(folder, path)) return std::wstring(path);
    // On the same drive, "C:x.wav" with folder "c:\a" becomes "c:\a\x.wav", which keeps the
    // folder's letter case.
    path.remove_prefix(2);
  }
  return withSeparator(folder) + std::wstring(path);
}

}  // namespace platform
