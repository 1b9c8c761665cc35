/*
 * Runs the drive queries against captured answers of real drives, loaded from each sample folder
 * under kSmartSamplesDir together with the values expected from them. One test checks temperature
 * and model while drive numbers rotate. The other reads the identify fields and the attribute
 * table straight from the shared buffers after a temperature query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SmartSamples.h"
#include "drive/drive_queries.h"
#include "drive/pass_through.h"
#include "drive/smart.h"
#include "smart_samples_dir.h"
#include "temp_info_printing.h"

namespace ombrelis {
namespace {

using test::EmulatedDriveSet;
using test::SmartSample;

std::vector<SmartSample> LoadAll() {
  std::vector<SmartSample> samples;
  for (const std::string& folder : test::SmartSampleFolders(kSmartSamplesDir)) {
    samples.push_back(test::LoadSmartSample(folder));
  }
  return samples;
}

// Swaps the field into text order in place, which changes the shared buffer, and cuts it at the
// first zero byte. It must run only once per field after each query.
std::string IdentifyText(char* field, std::uint16_t length) {
  SwapWordBytes(field, length);
  return std::string(field, std::find(field, field + length, '\0'));
}

// The captures sit behind drive numbers 0 to 3 in turn, so every query follows another drive's
// answers in the shared buffers.
TEST(SmartSamples, RealDrivesGiveTheirTemperatureAndModel) {
  const std::vector<SmartSample> samples = LoadAll();
  ASSERT_FALSE(samples.empty()) << kSmartSamplesDir;
  EmulatedDriveSet drives;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const SmartSample& sample = samples[k];
    SCOPED_TRACE(sample.name);
    // Samples take drive numbers 0, 1, 2, 3, 0, ... by their index.
    const auto number = static_cast<std::uint8_t>(k % 4);
    drives.add(number, sample.drive);

    TTempInfo info{};
    GetTempInfo(number, info);
    EXPECT_EQ(info, sample.expected.tempInfo);
    EXPECT_EQ(GetDriveModel(number), sample.expected.model);
  }
  EXPECT_EQ(drives.openHandles(), 0);
}

// The identify fields and attribute names of the detail pages, from the same captures.
TEST(SmartSamples, IdentifyStringsAndAttributeNamesOfRealDrives) {
  const std::vector<SmartSample> samples = LoadAll();
  ASSERT_FALSE(samples.empty()) << kSmartSamplesDir;
  EmulatedDriveSet drives;
  for (const SmartSample& sample : samples) {
    SCOPED_TRACE(sample.name);
    drives.add(0, sample.drive);
    TTempInfo info{};
    GetTempInfo(0, info);
    TIdentifyBlock& block = IdentifyBuffer.bBuffer;
    EXPECT_EQ(IdentifyText(block.SerialNumber, 20), sample.expected.serial);
    EXPECT_EQ(IdentifyText(block.FirmwareRev, 8), sample.expected.firmware);
    EXPECT_EQ(IdentifyText(block.ModelNumber, 40), sample.expected.model);
    EXPECT_EQ(block.Cylinders, sample.expected.cylinders);
    EXPECT_EQ(block.Heads, sample.expected.heads);
    EXPECT_EQ(block.SectorsPerTrack, sample.expected.sectorsPerTrack);

    ASSERT_FALSE(sample.expected.rows.empty());
    for (std::size_t i = 0; i < sample.expected.rows.size(); ++i) {
      const auto& row = sample.expected.rows[i];
      // Expected rows are matched by position in the attribute and threshold tables, not by id.
      const TAttributeEntry& entry = AttrBuffer.bBuffer.Entries[i];
      EXPECT_EQ(entry.Id, row.id);
      EXPECT_EQ(GetAttributeName(entry.Id), row.name);
      EXPECT_EQ(entry.Value, row.value);
      EXPECT_EQ(entry.Worst, row.worst);
      EXPECT_EQ(ThresholdBuffer.bBuffer.Entries[i].Threshold, row.threshold);
    }
  }
}

}  // namespace
}  // namespace ombrelis
