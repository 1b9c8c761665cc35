// Real drive captures (one folder per drive: identify.bin, smart.bin, thresholds.bin and
// expected.txt) read into emulated drives and the results the program must make of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EmulatedDrive.h"
#include "drive/drive_queries.h"

namespace ombrelis::test {

// One row of a drive's S.M.A.R.T. page as expected.txt lists it.
struct SampleRow {
  std::uint8_t id = 0;
  std::string name;
  int threshold = 0;
  int value = 0;
  int worst = 0;
  long long raw = 0;
  std::string status;
};

struct SampleExpectation {
  std::string model;
  std::string firmware;
  std::string serial;
  int cylinders = 0;
  int heads = 0;
  int sectorsPerTrack = 0;
  TTempInfo tempInfo{};
  std::vector<SampleRow> rows;
};

struct SmartSample {
  std::string name;  // the folder's name
  EmulatedDrive drive;
  SampleExpectation expected;
};

// The capture folders below `root`, sorted by name.
std::vector<std::string> SmartSampleFolders(const std::string& root);
// A drive that answers with the folder's three sectors; throws std::runtime_error when one is
// missing or not 512 bytes long.
EmulatedDrive LoadSampleDrive(const std::string& folder);
// expected.txt of the folder; throws std::runtime_error when it is missing or malformed.
SampleExpectation LoadSampleExpectation(const std::string& folder);
SmartSample LoadSmartSample(const std::string& folder);

}  // namespace ombrelis::test
