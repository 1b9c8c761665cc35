// Paths taken apart and put together: the executable's folder, a file beside it, and a
// relative path taken from the folder the program started in.
#include <gtest/gtest.h>

#include <string>

#include "platform/portable/Paths.h"
#include "platform/portable/Text.h"

using platform::fileNameOf;
using platform::folderOf;
using platform::pathBeside;
using platform::resolvePath;

namespace {

// The folder is everything up to and including the last backslash, slash or drive colon, so a name
// can be appended without adding a separator; a bare name has no folder and gives an empty string.
TEST(FolderOf, KeepsTheTrailingSeparator) {
  EXPECT_EQ(folderOf(L"C:\\Program Files\\Ombrelis\\Ombrelis.exe"),
            L"C:\\Program Files\\Ombrelis\\");
  EXPECT_EQ(folderOf(L"C:\\Ombrelis.exe"), L"C:\\");
  EXPECT_EQ(folderOf(L"C:Ombrelis.exe"), L"C:");
  EXPECT_EQ(folderOf(L"D:/tools/x.exe"), L"D:/tools/");
  EXPECT_EQ(folderOf(L"Ombrelis.exe"), L"");
}

TEST(PathBeside, NamesAFileInTheSameFolder) {
  EXPECT_EQ(pathBeside(L"C:\\Program Files\\Ombrelis\\Ombrelis.exe", L"readme.txt"),
            L"C:\\Program Files\\Ombrelis\\readme.txt");
  EXPECT_EQ(pathBeside(L"E:\\x.exe", L"readme.txt"), L"E:\\readme.txt");
}

// Only the last separator or drive colon counts, so dots and non-Latin letters in earlier folders
// never leak into the name; a path ending in a separator names no file and gives an empty string.
TEST(FileNameOf, IsWhatFollowsTheLastSeparator) {
  EXPECT_EQ(fileNameOf(L"C:\\omega \u03A9 \u0434\u043E\u043C\\config.xml.unread2"),
            L"config.xml.unread2");
  EXPECT_EQ(fileNameOf(L"D:/tools/x.exe"), L"x.exe");
  EXPECT_EQ(fileNameOf(L"C:x.exe"), L"x.exe");
  EXPECT_EQ(fileNameOf(L"x.exe"), L"x.exe");
  EXPECT_EQ(fileNameOf(L"C:\\folder\\"), L"");
}

// A separator is added only when the folder lacks one, and '..' is kept as written. A path with
// its own drive and root, or a UNC path, is returned unchanged. A rooted path takes the folder's
// drive. A drive-relative path on the folder's drive, matched without regard to case, joins the
// folder; one on another drive is left as it is.
TEST(ResolvePath, TakesRelativePathsFromTheFolder) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* path;
    const wchar_t* resolved;
  };
  const Case cases[] = {
      {L"C:\\start", L"alert.wav", L"C:\\start\\alert.wav"},
      {L"C:\\start\\", L"alert.wav", L"C:\\start\\alert.wav"},
      {L"C:\\", L"config.xml", L"C:\\config.xml"},
      {L"C:\\start", L"sounds\\bell.wav", L"C:\\start\\sounds\\bell.wav"},
      {L"C:\\start", L"..\\bell.wav", L"C:\\start\\..\\bell.wav"},
      {L"C:\\start", L"D:\\sounds\\bell.wav", L"D:\\sounds\\bell.wav"},
      {L"C:\\start", L"d:/sounds/bell.wav", L"d:/sounds/bell.wav"},
      {L"C:\\start", L"\\\\server\\share\\bell.wav", L"\\\\server\\share\\bell.wav"},
      {L"C:\\start", L"\\sounds\\bell.wav", L"C:\\sounds\\bell.wav"},
      {L"C:\\start", L"c:bell.wav", L"C:\\start\\bell.wav"},
      {L"C:\\start", L"D:bell.wav", L"D:bell.wav"},
      {L"\\\\server\\share\\start", L"alert.wav", L"\\\\server\\share\\start\\alert.wav"},
      {L"C:\\start", L"", L""},
      {L"C:\\my sounds", L"hot disk.wav", L"C:\\my sounds\\hot disk.wav"},
      // Folders of any script, as the system names them.
      {L"C:\\omega \u03A9 \u0434\u043E\u043C", L"alert.wav",
       L"C:\\omega \u03A9 \u0434\u043E\u043C\\alert.wav"},
      {L"C:\\\u65E5\u672C", L"\u97F3\\\u00E9t\u00E9.wav",
       L"C:\\\u65E5\u672C\\\u97F3\\\u00E9t\u00E9.wav"},
  };
  // The failure message shows both inputs as UTF-8 so the failing case can be identified.
  for (const Case& c : cases)
    EXPECT_EQ(resolvePath(c.folder, c.path), c.resolved)
        << platform::utf8Of(c.folder) << " + " << platform::utf8Of(c.path);
}

}  // namespace
