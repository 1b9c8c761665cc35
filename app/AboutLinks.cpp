#include "app/AboutLinks.h"

#include <windows.h>

namespace {

// The folder part of a path, with its trailing separator (or drive colon) kept.
std::string FolderOf(const std::string& path) {
  const auto end = path.find_last_of("\\:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// The absolute form of a path, with "." and ".." resolved.
std::string FullPath(const std::string& path) {
  DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::string full(size, '\0');
  size = GetFullPathNameA(path.c_str(), size, full.data(), nullptr);
  full.resize(size);
  return full;
}

}  // namespace

std::string SupportMailLink(const std::string& address, const std::string& title) {
  return "mailto:" + address + "?subject=Support Question - " + title;
}

std::string UpdaterPath(const std::string& exeName) {
  return FullPath(FolderOf(exeName) + "..\\") + UpdaterFileName;
}

std::optional<std::string> FindUpdater(const std::string& exeName) {
  std::string path = UpdaterPath(exeName);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return path;
}
