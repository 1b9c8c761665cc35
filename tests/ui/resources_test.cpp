// The resources every program of the window carries: the manifest, the version record and the
// pictures and icons of the layout, in their sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/Graphics.h"

using platform::TBitmap;

namespace {

// Looks in the executable's own module and returns the resource's bytes, or an empty string when
// FindResourceA finds nothing.
std::string Resource(const char* name, const char* type) {
  HRSRC found = FindResourceA(nullptr, name, type);
  if (!found) return {};
  HGLOBAL data = LoadResource(nullptr, found);
  // The length comes from SizeofResource, so zero bytes inside the data are kept.
  return std::string(static_cast<const char*>(LockResource(data)), SizeofResource(nullptr, found));
}

TEST(Resources, ManifestAsksForAdministratorCommonControls6AndDpiAwareness) {
  // Type 24 is RT_MANIFEST; each check below is a plain substring search of its text.
  std::string manifest = Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);
}

TEST(Resources, VersionRecordNamesTheProduct) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  DWORD handle = 0;
  // A size of 0 means the executable carries no version record.
  DWORD size = GetFileVersionInfoSizeA(path, &handle);
  ASSERT_GT(size, 0u);
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));
  char* value = nullptr;
  UINT length = 0;
  // value points into block, so block must stay alive until the comparison below.
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\ProductName",
                             reinterpret_cast<void**>(&value), &length));
  EXPECT_STREQ(value, "Ombrelis");
}

struct Picture {
  const char* name;
  int width, height;
};

TEST(Resources, PicturesHaveTheirSizes) {
  const Picture pictures[] = {
      {"BANNER_FILL", 5, 55},
      {"BANNER_LEFT", 395, 55},
      {"BANNER_RIGHT", 306, 55},
      {"STATUS_OK", 16, 16},
      {"STATUS_BAD", 16, 16},
      {"IMAGELIST", 112, 16},
      {"BTN_TEST", 16, 16},
      {"BTN_CHOOSE", 16, 16},
      {"BTN_SAVE", 16, 16},
      {"BTN_CLEAR", 16, 16},
      {"BAR_IMAGE10", 5, 27},
      {"BAR_IMAGE9", 18, 27},
      {"BAR_HELPROLLOVER", 32, 27},
      {"BAR_HELPROLLOVER_OVER", 32, 27},
      {"BAR_SUPPORTROLLOVER", 54, 27},
      {"BAR_SUPPORTROLLOVER_OVER", 54, 27},
      {"BAR_UPDATEROLLOVER", 49, 27},
      {"BAR_UPDATEROLLOVER_OVER", 49, 27},
      {"BAR_ABOUTROLLOVER", 42, 27},
      {"BAR_ABOUTROLLOVER_OVER", 42, 27},
      {"BAR_WEBSITEROLLOVER", 165, 27},
      {"BAR_WEBSITEROLLOVER_OVER", 165, 27},
  };
  for (const Picture& p : pictures) {
    TBitmap bmp;
    bmp.LoadFromResourceName(p.name);
    // The name goes into the message, so a failure identifies which bitmap is off.
    EXPECT_EQ(bmp.Width(), p.width) << p.name;
    EXPECT_EQ(bmp.Height(), p.height) << p.name;
  }
}

TEST(Resources, IconsAreThere) {
  HICON window =
      static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(window, nullptr);
  if (window) DestroyIcon(window);
  // The tray icon holds 14 sizes: the directory's image count.
  std::string tray = Resource("TRAYICON", MAKEINTRESOURCEA(14));
  // The header's count field sits at bytes 4 and 5, so at least 6 bytes must be there before they
  // are read.
  ASSERT_GE(tray.size(), 6u);
  // A little-endian 16-bit read: the low byte plus the high byte times 256.
  EXPECT_EQ(static_cast<unsigned char>(tray[4]) | static_cast<unsigned char>(tray[5]) << 8, 14);
}

}  // namespace
