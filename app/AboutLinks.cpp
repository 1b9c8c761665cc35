#include "app/AboutLinks.h"

#include "platform/FileSystem.h"
#include "platform/portable/Paths.h"

std::string SupportMailLink(const std::string& address, const std::string& title) {
  return "mailto:" + address + "?subject=Support Question - " + title;
}

std::string UpdaterPath(const std::string& exeName) {
  return FileSystem().fullPath(folderOf(exeName) + "..\\") + UpdaterFileName;
}

std::optional<std::string> FindUpdater(const std::string& exeName) {
  std::string path = UpdaterPath(exeName);
  if (!FileSystem().exists(path)) return std::nullopt;
  return path;
}
