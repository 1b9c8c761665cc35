// Paths taken apart and put together: the executable's folder, a file beside it, and a
// relative path taken from the folder the program started in.
#include <gtest/gtest.h>

#include <string>

#include "platform/portable/Paths.h"

using platform::folderOf;
using platform::pathBeside;
using platform::resolvePath;

namespace {

TEST(FolderOf, KeepsTheTrailingSeparator) {
  EXPECT_EQ(folderOf("C:\\Program Files\\Ombrelis\\Ombrelis.exe"), "C:\\Program Files\\Ombrelis\\");
  EXPECT_EQ(folderOf("C:\\Ombrelis.exe"), "C:\\");
  EXPECT_EQ(folderOf("C:Ombrelis.exe"), "C:");
  EXPECT_EQ(folderOf("D:/tools/x.exe"), "D:/tools/");
  EXPECT_EQ(folderOf("Ombrelis.exe"), "");
}

TEST(PathBeside, NamesAFileInTheSameFolder) {
  EXPECT_EQ(pathBeside("C:\\Program Files\\Ombrelis\\Ombrelis.exe", "readme.txt"),
            "C:\\Program Files\\Ombrelis\\readme.txt");
  EXPECT_EQ(pathBeside("E:\\x.exe", "readme.txt"), "E:\\readme.txt");
}

TEST(ResolvePath, TakesRelativePathsFromTheFolder) {
  struct Case {
    const char* folder;
    const char* path;
    const char* resolved;
  };
  const Case cases[] = {
      {"C:\\start", "alert.wav", "C:\\start\\alert.wav"},
      {"C:\\start\\", "alert.wav", "C:\\start\\alert.wav"},
      {"C:\\", "config.xml", "C:\\config.xml"},
      {"C:\\start", "sounds\\bell.wav", "C:\\start\\sounds\\bell.wav"},
      {"C:\\start", "..\\bell.wav", "C:\\start\\..\\bell.wav"},
      {"C:\\start", "D:\\sounds\\bell.wav", "D:\\sounds\\bell.wav"},
      {"C:\\start", "d:/sounds/bell.wav", "d:/sounds/bell.wav"},
      {"C:\\start", "\\\\server\\share\\bell.wav", "\\\\server\\share\\bell.wav"},
      {"C:\\start", "\\sounds\\bell.wav", "C:\\sounds\\bell.wav"},
      {"C:\\start", "c:bell.wav", "C:\\start\\bell.wav"},
      {"C:\\start", "D:bell.wav", "D:bell.wav"},
      {"\\\\server\\share\\start", "alert.wav", "\\\\server\\share\\start\\alert.wav"},
      {"C:\\start", "", ""},
      {"C:\\my sounds", "hot disk.wav", "C:\\my sounds\\hot disk.wav"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resolvePath(c.folder, c.path), c.resolved) << c.folder << " + " << c.path;
}

}  // namespace
