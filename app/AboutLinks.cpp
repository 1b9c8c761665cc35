#include "app/AboutLinks.h"

#include "platform/FileSystem.h"
#include "platform/portable/Paths.h"

using platform::IFileSystem;
using platform::Seam;

namespace app {

std::string supportMailLink(const std::string& address, const std::string& title) {
  return "mailto:" + address + "?subject=Support Question - " + title;
}

std::string updaterPath(const std::string& exeName) {
  return Seam<IFileSystem>::get().fullPath(platform::folderOf(exeName) + "..\\") + kUpdaterFileName;
}

std::optional<std::string> findUpdater(const std::string& exeName) {
  std::string path = updaterPath(exeName);
  if (!Seam<IFileSystem>::get().exists(path)) return std::nullopt;
  return path;
}

}  // namespace app
