// Random tables and identify sectors: every result follows the rules, and nothing is read
// outside the answer data (the sanitizers watch the global buffers in the native build).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "EmulatedDrive.h"
#include "drive/drive_queries.h"
#include "temp_info_printing.h"

namespace ombrelis {
namespace {

using test::EmulatedDrive;
using test::EmulatedDriveSet;
using test::Sector;

constexpr std::uint32_t kSeed = 20261217;
constexpr int kRounds = 3000;

// The health summary written out from the rules, straight from the sector bytes.
TTempInfo Expected(const Sector& attributes, const Sector& thresholds) {
  for (std::size_t i = 0; i < 30; ++i) {
    const std::uint8_t* entry = attributes.data() + 2 + 12 * i;
    if (entry[0] == 194) {
      const int degrees = entry[5] + 10 * entry[6];
      return {degrees >= 1 && degrees <= 100 ? degrees : entry[3], thresholds[2 + 12 * i + 1],
              entry[3], entry[4]};
    }
    if (entry[0] == 0) return {-9999, -10000, entry[3], entry[4]};
  }
  return {-9999, -10000, attributes[365], attributes[366]};
}

TEST(BadInput, RandomTablesGiveTheRulesResults) {
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> shape(0, 3);
  std::uniform_int_distribution<int> position(0, 29);
  int found = 0, walkedToTheEnd = 0;
  EmulatedDriveSet drives;
  EmulatedDrive& drive = drives.add(0, EmulatedDrive{});
  for (int round = 0; round < kRounds; ++round) {
    for (auto& b : drive.attributes) b = static_cast<std::uint8_t>(byte(random));
    for (auto& b : drive.thresholds) b = static_cast<std::uint8_t>(byte(random));
    // Shape the ids now and then: all in use without 194, or 194 late in a full table.
    const int kind = shape(random);
    if (kind >= 2) {
      for (std::size_t i = 0; i < 30; ++i) {
        std::uint8_t& id = drive.attributes[2 + 12 * i];
        if (id == 0 || id == 194) id = static_cast<std::uint8_t>(1 + i);
      }
      if (kind == 3) drive.attributes[2 + 12 * position(random)] = 194;
    }
    const TTempInfo expected = Expected(drive.attributes, drive.thresholds);
    found += expected.Threshold != -10000;
    walkedToTheEnd += kind == 2;
    TTempInfo info{};
    GetTempInfo(0, info);
    ASSERT_EQ(info, expected) << "round " << round << ", seed " << kSeed;
    ASSERT_TRUE(info.Temperature == -9999 || (info.Temperature >= 0 && info.Temperature <= 255));
  }
  // The random tables reached both ends of the walk.
  EXPECT_GT(found, kRounds / 5);
  EXPECT_GT(walkedToTheEnd, kRounds / 10);
}

TEST(BadInput, IdentifySectorsWithoutZeroBytesOrAllZeros) {
  std::mt19937 random(kSeed + 1);
  std::uniform_int_distribution<int> nonZero(1, 255);
  EmulatedDriveSet drives;
  EmulatedDrive& drive = drives.add(1, EmulatedDrive{});
  for (int round = 0; round < kRounds; ++round) {
    for (auto& b : drive.identify) b = static_cast<std::uint8_t>(nonZero(random));
    std::string expected(40, ' ');
    for (std::size_t i = 0; i < 40; ++i)
      expected[i] = static_cast<char>(drive.identify[54 + (i ^ 1)]);
    ASSERT_EQ(GetDriveModel(1), expected) << "round " << round;
  }
  drive.identify.fill(0);
  EXPECT_EQ(GetDriveModel(1), "");
  drive.identify.fill(0xFF);
  EXPECT_EQ(GetDriveModel(1), std::string(40, '\xFF'));
}

}  // namespace
}  // namespace ombrelis
