#pragma once
// Start-up under Wine: the main window made in full (FormCreate runs), with the screen's
// resolution, the drives, the current directory and the read-me beside the test program set
// up beforehand. Every box is recorded by the dialog double, so an error display is seen.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EmulatedDrive.h"
#include "app/Main_Unit.h"
#include "platform/Screen.h"
#include "win32/FakeDialogs.h"

namespace startup_test {

// A screen of a given resolution, installed for its lifetime.
class FixedScreen final : public platform::IScreen {
 public:
  explicit FixedScreen(int ppi)
      : ppi_(ppi), previous_(platform::Seam<platform::IScreen>::install(this)) {}
  ~FixedScreen() override { platform::Seam<platform::IScreen>::install(previous_); }
  FixedScreen(const FixedScreen&) = delete;
  FixedScreen& operator=(const FixedScreen&) = delete;
  int pixelsPerInch() override { return ppi_; }

 private:
  int ppi_;
  platform::IScreen* previous_;
};

// A fresh folder as the current directory for its lifetime; removed with its files after.
class TemporaryCurrentDirectory {
 public:
  TemporaryCurrentDirectory();
  ~TemporaryCurrentDirectory();
  TemporaryCurrentDirectory(const TemporaryCurrentDirectory&) = delete;
  TemporaryCurrentDirectory& operator=(const TemporaryCurrentDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string previous_;
  std::string path_;
};

// The folder of the running test program, ending in a backslash.
std::string ExeFolder();
void WriteFile(const std::string& path, const std::string& bytes);

// A drive answering with this model and a temperature attribute (194) of the given raw value.
ombrelis::test::EmulatedDrive DriveWithTemperature(const std::string& model, int celsius,
                                                   std::uint8_t value = 100,
                                                   std::uint8_t threshold = 0);

// Every row of a list: its caption, then each sub-item.
std::vector<std::vector<std::string>> Rows(const platform::TListView& list);

class StartupTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Makes the window; FormCreate runs as part of it. `beforeCreate` is given the window as the
  // layout made it, before FormCreate runs.
  void Start(const std::function<void(TOmbrelis_Form&)>& beforeCreate = nullptr);
  TOmbrelis_Form& form() { return *form_; }
  static void Pump();

  // The read-me beside the test program for this test (removed at the end).
  void WriteReadme(const std::string& bytes);

  FakeDialogs dialogs;
  ombrelis::test::EmulatedDriveSet drives;
  TemporaryCurrentDirectory folder;
  std::optional<FixedScreen> screen;  // the real screen unless a test sets one

 private:
  std::unique_ptr<TOmbrelis_Form> form_;
  bool wroteReadme_ = false;
};

}  // namespace startup_test
