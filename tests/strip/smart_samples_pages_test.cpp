// Real drive captures on the drive strip and both detail pages.
#include <gtest/gtest.h>

#include "SmartSamples.h"
#include "StripTestSupport.h"
#include "app/DriveDetails.h"
#include "app/DriveStrip.h"
#include "drive/drive_queries.h"
#include "smart_samples_dir.h"

using app::attributeIdText;

namespace strip_test {
namespace {

using ombrelis::test::SmartSample;

// The samples come one per folder under kSmartSamplesDir, in the order SmartSampleFolders lists
// them.
std::vector<SmartSample> LoadAll() {
  std::vector<SmartSample> samples;
  for (const std::string& folder : ombrelis::test::SmartSampleFolders(kSmartSamplesDir))
    samples.push_back(ombrelis::test::LoadSmartSample(folder));
  return samples;
}

using RealDrives = MainWindowTest;

TEST_F(RealDrives, BothPagesShowWhatTheCapturesHold) {
  const std::vector<SmartSample> samples = LoadAll();
  ASSERT_EQ(samples.size(), 6u) << kSmartSamplesDir;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const SmartSample& sample = samples[k];
    SCOPED_TRACE(sample.name);
    // Each capture follows another drive's answers in the shared buffers.
    const int number = static_cast<int>(k % 4);
    drives.add(number, sample.drive);

    form().ShowDriveDetails(std::to_string(number));

    const auto& want = sample.expected;
    // Only "Drive/Head" depends on the drive number: 160 for even numbers and 176 for odd ones.
    // The other register rows are the same for every capture.
    const std::vector<Row> diskInfo = {
        {"IDE HDD " + std::to_string(number), "S.M.A.R.T supported"},
        {"Cylinders", std::to_string(want.cylinders)},
        {"Heads", std::to_string(want.heads)},
        {"Sectors per Track", std::to_string(want.sectorsPerTrack)},
        {"Sector Count", "1"},
        {"Sector Number", "1"},
        {"Low order cylinder", "0"},
        {"High order cylinder", "0"},
        {"Drive/Head", number % 2 ? "176" : "160"},
        {"Actual IDE command", "236"},
        {"Model number", want.model},
        {"Firmware rev", want.firmware},
        {"Serial number", want.serial},
    };
    EXPECT_EQ(listRows(*form().DiskInfo_ListView), diskInfo);

    std::vector<Row> smart;
    for (const auto& row : want.rows)
      smart.push_back({attributeIdText(row.id), row.name, std::to_string(row.threshold),
                       std::to_string(row.value), std::to_string(row.worst),
                       std::to_string(row.raw), row.status});
    // An empty expectation would let a page with no rows pass, so at least one attribute is
    // required.
    ASSERT_FALSE(smart.empty());
    EXPECT_EQ(listRows(*form().SMARTInfo_ListView), smart);
  }
  EXPECT_EQ(drives.openHandles(), 0);
}

TEST_F(RealDrives, StripRowsShowModelTemperatureAndStatus) {
  const std::vector<SmartSample> samples = LoadAll();
  ASSERT_EQ(samples.size(), 6u) << kSmartSamplesDir;
  // Only the first four captures are used, one for each of the drive numbers 0 to 3.
  for (std::size_t k = 0; k < 4; ++k) drives.add(static_cast<std::uint8_t>(k), samples[k].drive);
  std::vector<Row> expected;
  for (std::uint8_t k = 0; k < 4; ++k) {
    ombrelis::TTempInfo info{};
    // The row is filled from what the code under test reads from the drive. The expected row is
    // built separately from the capture, using the same rules: -9999 gives "N/A", and a value
    // above its threshold gives "OK".
    ombrelis::GetTempInfo(k, info);
    AddDriveRow(k, ombrelis::GetDriveModel(k), info);
    const auto& want = samples[k].expected;
    const std::int32_t t = want.tempInfo.Temperature;
    expected.push_back({std::to_string(k), want.model,
                        t == -9999 ? "N/A" : std::to_string(t) + '\xB0' + 'C',
                        want.tempInfo.Value > want.tempInfo.Threshold ? "OK" : "BAD"});
  }
  EXPECT_EQ(listRows(*form().HDDs_ListView), expected);
}

}  // namespace
}  // namespace strip_test
