// The link targets, the support mail link and where the updater is looked for.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "app/AboutLinks.h"
#include "app/LinkTargets.h"
#include "platform/portable/Text.h"

using app::findUpdater;
using app::supportMailLink;
using app::updaterPath;

namespace {

// Creates an empty file, replacing any file already there; the failure message names the path in
// UTF-8.
void MakeFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << platform::utf8Of(path);
  CloseHandle(file);
}

void MakeFolder(const std::wstring& path) {
  ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)) << platform::utf8Of(path);
}

// One trailing slash is dropped first, so no '/', '?' or '#' may follow "://". Each other link
// must then be the site followed by its own path.
TEST(LinkTargets, KeepTheirFormsOnOneSite) {
  std::string site = WebsiteURL;
  const auto schemeEnd = site.find("://");
  ASSERT_NE(schemeEnd, std::string::npos);
  // The site alone: no path but the root, no query.
  if (site.back() == '/') site.pop_back();
  EXPECT_EQ(site.find_first_of("/?#", schemeEnd + 3), std::string::npos) << WebsiteURL;
  EXPECT_EQ(std::string(ProductPageURL), site + "/products/ombrelis.htm");
  EXPECT_EQ(std::string(FaqURL), site + "/faq/index.php?catid=23");
  EXPECT_EQ(std::string(SupportURL), site + "/support.php?prod=Ombrelis");

  // The mail address needs exactly one '@', not at the start, and a '.' somewhere after it.
  const std::string mail = SupportMailAddress;
  const auto at = mail.find('@');
  ASSERT_NE(at, std::string::npos);
  EXPECT_GT(at, 0u);
  EXPECT_EQ(mail.find('@', at + 1), std::string::npos);
  EXPECT_NE(mail.find('.', at), std::string::npos) << mail;
}

// Blanks, '&' and '%' pass through untouched, and empty pieces still leave the fixed mailto frame
// around them.
TEST(SupportMailLink, JoinsTheFourPiecesWithoutEncoding) {
  struct Case {
    const char* address;
    const char* title;
    const char* link;
  } cases[] = {
      {"support@ombrelis.com", "Ombrelis",
       "mailto:support@ombrelis.com?subject=Support Question - Ombrelis"},
      {"a b&c@x.org", "Disk 100% Watch",
       "mailto:a b&c@x.org?subject=Support Question - Disk 100% Watch"},
      {"", "", "mailto:?subject=Support Question - "},
  };
  for (const Case& c : cases) EXPECT_EQ(supportMailLink(c.address, c.title), c.link);
}

// The expected path is the parent of the executable's folder plus the updater's name. For a
// program in a drive's root, it is that root itself.
TEST(UpdaterPath, IsTheParentOfTheExecutablesFolder) {
  struct Case {
    const wchar_t* exe;
    const wchar_t* updater;
  } cases[] = {
      {L"C:\\Program Files\\Ombrelis\\Ombrelis.exe", L"C:\\Program Files\\VelmorinUpdater.exe"},
      {L"D:\\a\\b\\c\\Ombrelis.exe", L"D:\\a\\b\\VelmorinUpdater.exe"},
      {L"C:\\Tools\\Ombrelis.exe", L"C:\\VelmorinUpdater.exe"},
      // A drive's root is its own parent.
      {L"C:\\Ombrelis.exe", L"C:\\VelmorinUpdater.exe"},
      {L"E:\\x.exe", L"E:\\VelmorinUpdater.exe"},
      // Folders of any script.
      {L"C:\\\u65E5\u672C\\omega \u03A9\\Ombrelis.exe", L"C:\\\u65E5\u672C\\VelmorinUpdater.exe"},
  };
  for (const Case& c : cases) EXPECT_EQ(updaterPath(c.exe), c.updater) << platform::utf8Of(c.exe);
}

TEST(FindUpdater, FindsOnlyAFileInTheParentFolder) {
  // The folders' names in letters no single code page has.
  ScratchFolder temp(L"about \u03A9 \u0434\u043E\u043C");
  // Only the folder that holds the program is made; the executable itself is never created.
  const std::wstring exe = temp.wideFile(L"\u65E5 Ombrelis\\Ombrelis.exe");
  MakeFolder(temp.wideFile(L"\u65E5 Ombrelis"));
  const std::wstring updater = temp.wideFile(L"VelmorinUpdater.exe");

  // The steps run in this order: no updater, a file beside the program, a folder of that name in
  // the parent, then the file that counts.
  EXPECT_EQ(findUpdater(exe), std::nullopt) << "updater missing";

  // A file of that name beside the program is not the one sought.
  MakeFile(temp.wideFile(L"\u65E5 Ombrelis\\VelmorinUpdater.exe"));
  EXPECT_EQ(findUpdater(exe), std::nullopt) << "updater only beside the program";

  MakeFolder(updater);
  EXPECT_EQ(findUpdater(exe), std::nullopt) << "a folder of that name";
  // The folder is removed so the next step can create a file of the same name.
  RemoveDirectoryW(updater.c_str());

  MakeFile(updater);
  EXPECT_EQ(findUpdater(exe), updater);
}

// Works in the real drive root, so it first asserts that no updater is there, and it deletes the
// file it made at the end.
TEST(FindUpdater, FindsItInTheRootForAProgramInTheRoot) {
  const std::wstring updater = L"C:\\VelmorinUpdater.exe";
  ASSERT_EQ(GetFileAttributesW(updater.c_str()), INVALID_FILE_ATTRIBUTES)
      << "left over from an earlier run";
  EXPECT_EQ(findUpdater(L"C:\\Ombrelis.exe"), std::nullopt);
  MakeFile(updater);
  EXPECT_EQ(findUpdater(L"C:\\Ombrelis.exe"), updater);
  DeleteFileW(updater.c_str());
}

}  // namespace
