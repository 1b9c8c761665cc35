#include "platform/portable/Paths.h"

#include <cctype>

namespace platform {

namespace {

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

bool hasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool sameDrive(std::string_view a, std::string_view b) {
  return std::toupper(static_cast<unsigned char>(a[0])) ==
         std::toupper(static_cast<unsigned char>(b[0]));
}

std::string withSeparator(std::string_view folder) {
  std::string joined(folder);
  if (!joined.empty() && !isSeparator(joined.back()) && joined.back() != ':') joined += '\\';
  return joined;
}

}  // namespace

std::string folderOf(std::string_view path) {
  const std::size_t end = path.find_last_of("\\/:");
  return end == std::string_view::npos ? std::string() : std::string(path.substr(0, end + 1));
}

std::string pathBeside(std::string_view path, std::string_view name) {
  return folderOf(path) + std::string(name);
}

std::string resolvePath(std::string_view folder, std::string_view path) {
  if (path.empty()) return std::string();
  if (isSeparator(path[0])) {
    if (path.size() >= 2 && isSeparator(path[1])) return std::string(path);  // \\server\share
    return hasDrive(folder) ? std::string(folder.substr(0, 2)) + std::string(path)
                            : std::string(path);
  }
  if (hasDrive(path)) {
    if (path.size() >= 3 && isSeparator(path[2])) return std::string(path);
    if (!hasDrive(folder) || !sameDrive(folder, path)) return std::string(path);
    path.remove_prefix(2);
  }
  return withSeparator(folder) + std::string(path);
}

}  // namespace platform
