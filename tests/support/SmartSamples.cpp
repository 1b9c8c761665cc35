/*
 * Reads a folder of real drive captures into an emulated drive and the results the program is
 * expected to make of it. SmartSampleFolders lists the capture folders below a root in name order.
 * LoadSmartSample names a sample after its folder and joins two loaders: LoadSampleDrive reads
 * three 512-byte sectors, and LoadSampleExpectation parses expected.txt line by line. A missing
 * file, a wrong size or an unknown line ends in std::runtime_error naming the file, so a broken
 * capture stops the test instead of being read as zeros.
 */
#include "SmartSamples.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ombrelis::test {

namespace fs = std::filesystem;

namespace {

// A short file fails the gcount check. A longer one fails because peek still finds a byte after
// the 512th. For example, a 513-byte file fills the sector but is rejected.
Sector ReadSector(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  Sector sector{};
  in.read(reinterpret_cast<char*>(sector.data()), sector.size());
  if (in.gcount() != static_cast<std::streamsize>(sector.size()) || in.peek() != EOF) {
    throw std::runtime_error(file.string() + " is not 512 bytes long");
  }
  return sector;
}

// The text between the first and the last double quote, blanks kept.
std::string Quoted(const std::string& line) {
  const auto first = line.find('"');
  const auto last = line.rfind('"');
  // A line with a single quote also throws, because then the first and the last quote are the same
  // position.
  if (first == std::string::npos || last == first) {
    throw std::runtime_error("no quoted text in: " + line);
  }
  return line.substr(first + 1, last - first - 1);
}

}  // namespace

std::vector<std::string> SmartSampleFolders(const std::string& root) {
  std::vector<std::string> folders;
  std::error_code error;
  // The error_code form lets a missing root be reported with its name and a plain message rather
  // than a filesystem_error.
  fs::directory_iterator it(root, error);
  if (error) {
    throw std::runtime_error("the real drive captures are missing: cannot read the folder " +
                             root + " (" + error.message() + ")");
  }
  // Plain files at the root are skipped, and the sort gives the samples the same order on every
  // run.
  for (const auto& entry : it) {
    if (entry.is_directory()) folders.push_back(entry.path().string());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

EmulatedDrive LoadSampleDrive(const std::string& folder) {
  const fs::path dir(folder);
  EmulatedDrive drive;
  drive.identify = ReadSector(dir / "identify.bin");
  drive.attributes = ReadSector(dir / "smart.bin");
  drive.thresholds = ReadSector(dir / "thresholds.bin");
  return drive;
}

SampleExpectation LoadSampleExpectation(const std::string& folder) {
  const fs::path file = fs::path(folder) / "expected.txt";
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  SampleExpectation expected;
  std::string line;
  while (std::getline(in, line)) {
    // A trailing carriage return is dropped, so a file saved with CRLF line ends parses like one
    // with LF ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string key;
    // Blank lines and lines whose first word starts with # are skipped. key[0] exists here because
    // the extraction succeeded.
    if (!(words >> key) || key[0] == '#') continue;
    if (key == "model") {
      // The string keys take the quoted text with Quoted, so blanks inside or at the ends of the
      // value survive, as the padded identify strings need.
      expected.model = Quoted(line);
    } else if (key == "firmware") {
      expected.firmware = Quoted(line);
    } else if (key == "serial") {
      expected.serial = Quoted(line);
    } else if (key == "cylinders") {
      words >> expected.cylinders;
    } else if (key == "heads") {
      words >> expected.heads;
    } else if (key == "sectors_per_track") {
      words >> expected.sectorsPerTrack;
    } else if (key == "temp_info") {
      TTempInfo& t = expected.tempInfo;
      // The four numbers are read in the order Temperature, Threshold, Value, Worst.
      words >> t.Temperature >> t.Threshold >> t.Value >> t.Worst;
    } else if (key == "row") {
      SampleRow row;
      std::string id;
      words >> id;
      // The attribute id is written in hexadecimal, so "C2" gives 194.
      row.id = static_cast<std::uint8_t>(std::stoul(id, nullptr, 16));
      row.name = Quoted(line);
      // The numbers are read from the text after the last quote, because the name may contain
      // blanks. For example, row C2 "Temperature Celsius" 0 36 45 36 OK gives threshold 0, value
      // 36, worst 45, raw 36 and status OK.
      std::istringstream rest(line.substr(line.rfind('"') + 1));
      rest >> row.threshold >> row.value >> row.worst >> row.raw >> row.status;
      if (!rest) throw std::runtime_error("bad row in " + file.string() + ": " + line);
      expected.rows.push_back(row);
      // The check below is skipped, because a row has already checked its own stream.
      continue;
    } else {
      throw std::runtime_error("unknown line in " + file.string() + ": " + line);
    }
    // The string keys never read from words, so only the numeric keys are checked here. A missing
    // or non-numeric value for one of them throws.
    if (!words && key != "model" && key != "firmware" && key != "serial") {
      throw std::runtime_error("bad line in " + file.string() + ": " + line);
    }
  }
  return expected;
}

SmartSample LoadSmartSample(const std::string& folder) {
  // The sample's name is the folder's last component, and both loaders read the same folder.
  return {fs::path(folder).filename().string(), LoadSampleDrive(folder),
          LoadSampleExpectation(folder)};
}

}  // namespace ombrelis::test
