#include "StartupFixture.h"

#include <fstream>
#include <stdexcept>

#include "platform/Application.h"

using platform::Application;
using platform::TListView;

namespace startup_test {

using ombrelis::test::AttributeRow;
using ombrelis::test::EmulatedDrive;
using ombrelis::test::IdentifyFields;

namespace {

std::string CurrentDirectory() {
  char buffer[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, buffer);
  return buffer;
}

void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = path + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  RemoveDirectoryA(path.c_str());
}

}  // namespace

TemporaryCurrentDirectory::TemporaryCurrentDirectory() : previous_(CurrentDirectory()) {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  for (unsigned n = GetTickCount() ^ GetCurrentProcessId();; ++n) {
    path_ = std::string(base) + "ombrelis-startup-" + std::to_string(n);
    if (CreateDirectoryA(path_.c_str(), nullptr)) break;
    if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("no temporary folder");
  }
  SetCurrentDirectoryA(path_.c_str());
}

TemporaryCurrentDirectory::~TemporaryCurrentDirectory() {
  SetCurrentDirectoryA(previous_.c_str());
  RemoveTree(path_);
}

std::string ExeFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s = path;
  return s.substr(0, s.find_last_of('\\') + 1);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

EmulatedDrive DriveWithTemperature(const std::string& model, int celsius, std::uint8_t value,
                                   std::uint8_t threshold) {
  IdentifyFields fields;
  fields.model = model;
  fields.serial = "SERIAL";
  fields.firmware = "FW01";
  std::vector<AttributeRow> rows = {
      {0x01, 200, 200, {3, 0}, 51},
      {0xC2,
       value,
       value,
       {static_cast<std::uint8_t>(celsius % 10), static_cast<std::uint8_t>(celsius / 10)},
       threshold}};
  return EmulatedDrive::Make(fields, rows);
}

std::vector<std::vector<std::string>> Rows(const TListView& list) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < list.ItemCount(); ++r) {
    std::vector<std::string> row{list.ItemCaption(r)};
    for (int s = 0; s < list.SubItemCount(r); ++s) row.push_back(list.SubItem(r, s));
    rows.push_back(row);
  }
  return rows;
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
  Pump();
  if (wroteReadme_) DeleteFileA((ExeFolder() + "readme.txt").c_str());
}

void StartupTest::Pump() {
  Application().ProcessMessages();
}

void StartupTest::WriteReadme(const std::string& bytes) {
  WriteFile(ExeFolder() + "readme.txt", bytes);
  wroteReadme_ = true;
}

}  // namespace startup_test
