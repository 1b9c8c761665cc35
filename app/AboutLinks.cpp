/*
 * Builds the About page's support mail link and finds the updater one folder above the
 * executable's folder, giving its path only when the file system reports that it exists there.
 */
#include "app/AboutLinks.h"

#include "platform/FileSystem.h"
#include "platform/portable/Paths.h"

using platform::IFileSystem;
using platform::Seam;

namespace app {

std::string supportMailLink(const std::string& address, const std::string& title) {
  return "mailto:" + address + "?subject=Support Question - " + title;
}

std::wstring updaterPath(const std::wstring& exeName) {
  return Seam<IFileSystem>::get().fullPath(platform::folderOf(exeName) + L"..\\") +
         kUpdaterFileName;
}

std::optional<std::wstring> findUpdater(const std::wstring& exeName) {
  std::wstring path = updaterPath(exeName);
  if (!Seam<IFileSystem>::get().exists(path)) return std::nullopt;
  return path;
}

}  // namespace app
