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
#include "ScopedSeam.h"
#include "TestFiles.h"
#include "app/Main_Unit.h"
#include "platform/Screen.h"
#include "win32/ControlWindows.h"
#include "win32/FakeDialogs.h"

namespace startup_test {

// A screen of a given resolution, installed for its lifetime.
class FixedScreen final : public platform::IScreen {
 public:
  explicit FixedScreen(int ppi) : ppi_(ppi) {}
  int pixelsPerInch() override { return ppi_; }

 private:
  int ppi_;
  ScopedSeam<platform::IScreen> installed_{*this};
};

// A drive answering with this model and a temperature attribute (194) of the given raw value.
ombrelis::test::EmulatedDrive DriveWithTemperature(const std::string& model, int celsius,
                                                   std::uint8_t value = 100,
                                                   std::uint8_t threshold = 0);

using control_windows::listRows;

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
  ScratchFolder folder{"startup"};  // the current folder while the test runs
  CurrentFolder inFolder{folder.path()};
  std::optional<FixedScreen> screen;  // the real screen unless a test sets one

 private:
  std::unique_ptr<TOmbrelis_Form> form_;
  bool wroteReadme_ = false;
};

}  // namespace startup_test
