// Writing the settings file: the whole text reaches the file or the old file stays as it was.
// A write that stops short, a file that cannot be created and a replace that fails each raise
// their message and leave the previous file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "XmlDump.h"
#include "platform/portable/FileSeam.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/XmlDocument.h"

#ifdef _WIN32
#include <windows.h>
#endif

using platform::IFileSystem;
using platform::PlatformError;
using platform::readWholeFile;
using platform::temporaryFileFor;
using platform::writeWholeFile;
using platform::XmlDocument;
using platform::XmlElement;

namespace {

const std::string kOld = "<?xml version=\"1.0\"?>\r\n<Ombrelis><Temp>61</Temp></Ombrelis>";
const std::string kNew = std::string(600, 'n') + "<new/>";

class SettingsFileWrite : public testing::Test {
 protected:
  std::string errorOf(IFileSystem& fs, const std::string& bytes) {
    try {
      writeWholeFile(fs, target, bytes);
    } catch (const PlatformError& e) {
      return e.what();
    }
    return "";
  }
  bool temporaryLeft() const {
    return std::filesystem::exists(temporaryFileFor(realFiles().fullPath(target)));
  }

  ScratchFolder folder;
  std::string target = folder.file("config.xml");
};

TEST_F(SettingsFileWrite, ReplacesTheWholeFileAndLeavesNoTemporary) {
  writeFileBytes(target, kNew + kNew);  // longer than the new text: no old tail may remain
  EXPECT_EQ(errorOf(realFiles(), kOld), "");
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());
  std::filesystem::remove(target);
  EXPECT_EQ(errorOf(realFiles(), kNew), "");
  EXPECT_EQ(readFileBytes(target), kNew);
}

class ShortWrite : public SettingsFileWrite, public testing::WithParamInterface<std::size_t> {};

TEST_P(ShortWrite, RaisesStreamWriteErrorAndKeepsTheOldFileWhole) {
  FaultyFileSystem faulty(realFiles());
  faulty.writeBudget = GetParam();
  writeFileBytes(target, kOld);
  EXPECT_EQ(errorOf(faulty, kNew), "Stream write error");
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());

  std::filesystem::remove(target);
  EXPECT_EQ(errorOf(faulty, kNew), "Stream write error");
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(temporaryLeft());
}

INSTANTIATE_TEST_SUITE_P(CutPoints, ShortWrite,
                         testing::Values(std::size_t{0}, std::size_t{1}, kNew.size() / 2,
                                         kNew.size() - 1));

TEST_F(SettingsFileWrite, CreateOrReplaceFailureRaisesCannotCreateFile) {
  const std::string expected =
      "Cannot create file \"" + realFiles().fullPath(target) + "\". The disk is full";
  for (bool create : {true, false}) {
    FaultyFileSystem faulty(realFiles());
    faulty.failCreate = create;
    faulty.failReplace = !create;
    writeFileBytes(target, kOld);
    EXPECT_EQ(errorOf(faulty, kNew), expected) << (create ? "create" : "replace");
    EXPECT_EQ(readFileBytes(target), kOld);
    EXPECT_FALSE(temporaryLeft());
  }
}

TEST_F(SettingsFileWrite, UnreadableFileRaisesCannotOpenFile) {
  FaultyFileSystem faulty(realFiles());
  faulty.failRead = true;
  faulty.reason = "Access denied";
  writeFileBytes(target, kOld);
  try {
    readWholeFile(faulty, target);
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + realFiles().fullPath(target) + "\". Access denied");
  }
  EXPECT_EQ(readWholeFile(realFiles(), target), kOld);
}

TEST_F(SettingsFileWrite, DocumentSavedToAFileLoadsBack) {
  XmlDocument saved;
  saved.setName("Ombrelis");
  saved.appendChild(std::make_unique<XmlElement>("EmailAddr")).setText("a <b@c.d>");
  saved.appendChild(std::make_unique<XmlElement>("SoundPath")).setText("C:\\x & y.wav");
  saved.saveToFile(target, realFiles());
  EXPECT_EQ(readFileBytes(target), saved.saveToText());
  XmlDocument loaded;
  loaded.loadFromFile(target, realFiles());
  EXPECT_EQ(dump(loaded), "Ombrelis{EmailAddr\"a <b@c.d>\",SoundPath\"C:\\x & y.wav\"}");
}

#ifdef _WIN32
TEST_F(SettingsFileWrite, ReadOnlyFileCannotBeReplaced) {
  writeFileBytes(target, kOld);
  ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string prefix = "Cannot create file \"" + realFiles().fullPath(target) + "\". ";
  const std::string error = errorOf(realFiles(), kNew);
  EXPECT_EQ(error.substr(0, prefix.size()), prefix);
  EXPECT_GT(error.size(), prefix.size());  // the system's reason follows
  EXPECT_EQ(readFileBytes(target), kOld);
  EXPECT_FALSE(temporaryLeft());
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SettingsFileWrite, FileHeldExclusivelyCannotBeOpened) {
  writeFileBytes(target, kOld);
  HANDLE held = CreateFileA(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string prefix = "Cannot open file \"" + realFiles().fullPath(target) + "\". ";
  try {
    XmlDocument doc;
    doc.loadFromFile(target, realFiles());
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& e) {
    const std::string error = e.what();
    EXPECT_EQ(error.substr(0, prefix.size()), prefix);
    EXPECT_GT(error.size(), prefix.size());
    EXPECT_NE(error.back(), '.');  // the error display adds its own full stop
  }
  CloseHandle(held);
}
#endif

}  // namespace
