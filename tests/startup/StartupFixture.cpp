/*
 * Builds emulated drives for the start-up tests, starts the application and its main window, and
 * cleans up afterwards. Start makes the window either in one step or with the test's callback
 * between the layout and DoCreate. TearDown destroys the window, then pumps messages, then removes
 * any read-me that WriteReadme wrote.
 */
#include "StartupFixture.h"

#include "platform/Application.h"

using platform::Application;
using platform::TListView;

namespace startup_test {

using ombrelis::test::AttributeRow;
using ombrelis::test::EmulatedDrive;
using ombrelis::test::IdentifyFields;

EmulatedDrive DriveWithTemperature(const std::string& model, int celsius, std::uint8_t value,
                                   std::uint8_t threshold) {
  IdentifyFields fields;
  fields.model = model;
  fields.serial = "SERIAL";
  fields.firmware = "FW01";
  // The second row packs celsius into its raw bytes as ones, then tens: 38 gives {8, 3}.
  std::vector<AttributeRow> rows = {
      {0x01, 200, 200, {3, 0}, 51},
      {0xC2,
       value,
       value,
       {static_cast<std::uint8_t>(celsius % 10), static_cast<std::uint8_t>(celsius / 10)},
       threshold}};
  return EmulatedDrive::Make(fields, rows);
}

void StartupTest::Start(const std::function<void(TOmbrelis_Form&)>& beforeCreate) {
  Application().Initialize();
  Application().SetTitle("Ombrelis");
  if (!beforeCreate) {
    form_ = std::make_unique<TOmbrelis_Form>(TOmbrelis_Form::Creation::Full);
    return;
  }
  // What the full creation does, with the test's step in between.
  form_ = std::make_unique<TOmbrelis_Form>(TOmbrelis_Form::Creation::LayoutOnly);
  beforeCreate(*form_);
  form_->DoCreate();
}

void StartupTest::TearDown() {
  form_.reset();
  // Runs after the reset so that messages posted while the window is destroyed are handled within
  // this test.
  Pump();
  // Deletes the read-me only when this test wrote one, so a read-me that was already there stays.
  if (wroteReadme_) DeleteFileW((programFolder() + L"readme.txt").c_str());
}

void StartupTest::Pump() {
  Application().ProcessMessages();
}

void StartupTest::WriteReadme(const std::string& bytes) {
  writeFileBytes(programFolder() + L"readme.txt", bytes);
  wroteReadme_ = true;
}

}  // namespace startup_test
