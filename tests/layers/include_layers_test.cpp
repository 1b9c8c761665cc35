// The program's include layers, kept: no file includes a tier its own may not use or a project
// header that is not there, every source file is in a tier, and no units need each other. The
// checker is shown on small trees first, each with one fault planted, then run on the
// repository's own sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "IncludeLayers.h"
#include "TestFiles.h"

using include_layers::checkIncludeLayers;
using include_layers::Report;
using include_layers::Tier;

namespace {

// The program's tiers, lowest first, each with the tiers right below it that it builds on; a
// tier may include itself and everything below it, down the chain. The README's layout section
// draws the same tiers: change the two together.
const std::vector<Tier> kTiers = {
    {"platform/portable", {}},
    {"drive", {"platform/portable"}},
    {"platform", {"platform/portable"}},
    {"platform/controls", {"platform"}},
    {"platform/components", {"platform/controls"}},
    {"mail", {"platform"}},
    {"resources", {}},
    {"app", {"drive", "platform/components", "resources"}},
};

// Joins the faults with a newline and two spaces before each, so the failure message of the
// repository check lists every fault on its own line, and an empty report gives an empty string.
std::string faultList(const Report& report) {
  std::string text;
  for (const std::string& fault : report.faults) text += "\n  " + fault;
  return text;
}

// A small tree in the program's tiers that keeps them: each tier includes below itself, a
// source includes its own header, the resource script its header beside it, the tests include
// anything, and a build tree's files are not the program's.
const std::map<std::string, std::string> kKeptTree = {
    {"platform/portable/Text.h", "#include <string>\n"},
    {"platform/portable/Text.cpp", "#include \"platform/portable/Text.h\"\n"},
    {"platform/portable/Paths.h", "#pragma once\n"},
    {"drive/Query.h", "#include <cstdint>\n#include \"platform/portable/Text.h\"\n"},
    {"drive/Query.cpp", "#include \"drive/Query.h\"\n"},
    {"platform/Files.h", "#include <windows.h>\n\n#include \"platform/portable/Text.h\"\n"},
    {"platform/Files.cpp", "#include \"platform/Files.h\"\n"},
    {"platform/Window.h", "#pragma once\n"},
    {"platform/controls/Button.h", "#include \"platform/Window.h\"\n"},
    {"platform/controls/Button.cpp", "  #  include \"platform/controls/Button.h\"\n"},
    {"platform/components/Tray.h", "#include \"platform/controls/Button.h\"\n"},
    {"mail/Relay.h", "#pragma once\n"},
    {"mail/Lib.cpp", "#include \"mail/Relay.h\"\n#include \"platform/Files.h\"\n"},
    {"resources/Ids.h", "#define IDI_MAIN 1\n"},
    {"resources/Program.rc", "#include <windows.h>\n#include \"Ids.h\"\n"},
    {"app/Main.h", "#include \"platform/components/Tray.h\"\n"},
    {"app/Main.cpp",
     "#include \"app/Main.h\"\n#include \"drive/Query.h\"\n#include \"platform/Files.h\"\n"
     "#include \"resources/Ids.h\"\n"},
    {"tests/support/Fake.h", "#include \"app/Main.h\"\n#include \"mail/Relay.h\"\n"},
    {"tests/ui/window_test.cpp", "#include \"Fake.h\"\n#include \"app/Gone.h\"\n"},
    {"build/native/CMakeCache.txt", ""},
    {"build/native/generated/messages.h", "#include \"app/Gone.h\"\n"},
};

// One line added to a file of the kept tree (or a new file).
struct Plant {
  // Path from the tree's root, with forward slashes. If it names a file of the kept tree, the line
  // is appended after that file's text, because write opens in append mode; otherwise the new file
  // holds only this line.
  std::string file;
  // The test adds a newline after it. It may itself hold several lines, as the conditional include
  // case does.
  std::string line;
};

// Each case's name becomes the suffix of its test name. Its faults are the exact Report::faults
// expected, compared as a whole and in order: the no-tier case lists resources/Ids.h before
// resources/generator/Pictures.h, and cycles come after the file faults.
struct TreeCase {
  const char* name;
  std::vector<Plant> plants;
  std::vector<std::string> faults;
};

// Google Test calls this to print a parameter in failure messages; printing the name alone keeps
// the message to one word.
void PrintTo(const TreeCase& c, std::ostream* os) {
  *os << c.name;
}

const TreeCase kTreeCases[] = {
    {"kept", {}, {}},
    {"portable_includes_platform",
     {{"platform/portable/Paths.h", "#include \"platform/Files.h\""}},
     {"platform/portable/Paths.h includes platform/Files.h, which its tier may not use "
      "(platform/portable includes only platform/portable)"}},
    {"drive_includes_platform_beside_it",
     {{"drive/Query.cpp", "#include \"platform/Files.h\""}},
     {"drive/Query.cpp includes platform/Files.h, which its tier may not use (drive includes "
      "only platform/portable, drive)"}},
    {"platform_includes_mail",
     {{"platform/Files.cpp", "#include \"mail/Relay.h\""}},
     {"platform/Files.cpp includes mail/Relay.h, which its tier may not use (platform includes "
      "only platform/portable, platform)"}},
    {"platform_includes_controls",
     {{"platform/Clock.cpp", "#include \"platform/controls/Button.h\""}},
     {"platform/Clock.cpp includes platform/controls/Button.h, which its tier may not use "
      "(platform includes only platform/portable, platform)"}},
    {"app_includes_mail",
     {{"app/Main.cpp", "#include \"mail/Relay.h\""}},
     {"app/Main.cpp includes mail/Relay.h, which its tier may not use (app includes only "
      "platform/portable, drive, platform, platform/controls, platform/components, resources, "
      "app)"}},
    {"app_includes_tests",
     {{"app/Main.cpp", "#include \"tests/support/Fake.h\""}},
     {"app/Main.cpp includes tests/support/Fake.h, which its tier may not use (app includes "
      "only platform/portable, drive, platform, platform/controls, platform/components, "
      "resources, app)"}},
    {"bracketed_include_upward",
     {{"platform/portable/Text.cpp", "#include <app/Main.h>"}},
     {"platform/portable/Text.cpp includes app/Main.h, which its tier may not use "
      "(platform/portable includes only platform/portable)"}},
    {"relative_path_upward",
     {{"platform/controls/Button.cpp", "#include \"../../app/Main.h\""}},
     {"platform/controls/Button.cpp includes app/Main.h, which its tier may not use "
      "(platform/controls includes only platform/portable, platform, platform/controls)"}},
    {"conditional_include_upward",
     {{"resources/Ids.h", "#ifdef RC_INVOKED\n#include \"app/Main.h\"\n#endif"}},
     {"resources/Ids.h includes app/Main.h, which its tier may not use (resources includes "
      "only resources)"}},
    {"renamed_header",
     {{"app/Main.cpp", "#include \"platform/Renamed.h\""}},
     {"app/Main.cpp includes \"platform/Renamed.h\", which is not in the tree"}},
    {"renamed_header_bracketed",
     {{"app/Main.h", "#include <drive/Gone.h>"}},
     {"app/Main.h includes <drive/Gone.h>, which is not in the tree"}},
    {"file_in_no_tier",
     {{"platform/extra/Helper.h", "#pragma once"}},
     {"platform/extra/Helper.h is in no tier"}},
    {"include_of_a_file_in_no_tier",
     {{"resources/generator/Pictures.h", "#pragma once"},
      {"resources/Ids.h", "#include \"resources/generator/Pictures.h\""}},
     {"resources/Ids.h includes resources/generator/Pictures.h, which is in no tier",
      "resources/generator/Pictures.h is in no tier"}},
    {"two_units_need_each_other",
     {{"app/Log.h", "#include \"app/Main.h\""}, {"app/Main.cpp", "#include \"app/Log.h\""}},
     {"units that need each other: app/Log -> app/Main -> app/Log (app/Log.h includes "
      "app/Main.h; app/Main.cpp includes app/Log.h)"}},
    {"three_units_in_a_cycle",
     {{"platform/A.h", "#include \"platform/B.h\""},
      {"platform/B.h", "#pragma once"},
      {"platform/B.cpp", "#include \"platform/C.h\""},
      {"platform/C.h", "#include \"platform/A.h\""}},
     {"units that need each other: platform/A -> platform/B -> platform/C -> platform/A "
      "(platform/A.h includes platform/B.h; platform/B.cpp includes platform/C.h; "
      "platform/C.h includes platform/A.h)"}},
    {"cycle_with_a_unit_beside_it",
     {{"app/A.h", "#include \"app/B.h\""},
      {"app/B.h", "#include \"app/A.h\"\n#include \"app/C.h\""},
      {"app/C.h", "#pragma once"},
      {"app/C.cpp", "#include \"app/B.h\""}},
     {"units that need each other: app/A -> app/B -> app/A (app/A.h includes app/B.h; "
      "app/B.h includes app/A.h); on cycles with them also: app/C"}},
};

// Each parameter runs in a fresh scratch folder, so the kept tree and one case's plants are all
// the checker sees.
class IncludeLayersTree : public testing::TestWithParam<TreeCase> {
 protected:
  ScratchFolder folder{"include layers"};
  // Declared after folder on purpose: members are built in declaration order, and root reads
  // folder.path().
  std::filesystem::path root = hostPath(folder.path());

  // Creates the parent folders first, so a plant can make a new folder such as platform/extra.
  // Binary mode keeps "\n" from being written as a carriage return and line feed. ASSERT_TRUE here
  // returns only from this helper, not from the test.
  void write(const std::string& file, const std::string& text) {
    const std::filesystem::path path = root / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    ASSERT_TRUE(out) << path;
  }
};

TEST_P(IncludeLayersTree, NamesEachFaultPlantedInAKeptTree) {
  // The kept tree goes in first, so a plant on one of its files lands after that file's own lines.
  for (const auto& [file, text] : kKeptTree) write(file, text);
  for (const Plant& plant : GetParam().plants) write(plant.file, plant.line + "\n");
  // The whole list is compared, so a fault the case did not plant, or one in another order, fails
  // the case as surely as a missing one.
  const Report report = checkIncludeLayers(root, kTiers);
  EXPECT_EQ(report.faults, GetParam().faults);
}

// Test names may hold only letters, digits and underscores; every case name in kTreeCases keeps to
// that.
INSTANTIATE_TEST_SUITE_P(Plants, IncludeLayersTree, testing::ValuesIn(kTreeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder is empty, so each throw comes from the tier table alone. One table has a tier
// building on a tier listed after it, and the other names a tier twice.
TEST(IncludeLayersTiers, ATierBuildsOnlyOnTiersListedBeforeIt) {
  ScratchFolder folder{"include layers"};
  const std::vector<Tier> upsideDown = {{"app", {"platform"}}, {"platform", {}}};
  EXPECT_THROW(checkIncludeLayers(hostPath(folder.path()), upsideDown), std::invalid_argument);
  const std::vector<Tier> twice = {{"platform", {}}, {"platform", {}}};
  EXPECT_THROW(checkIncludeLayers(hostPath(folder.path()), twice), std::invalid_argument);
}

TEST(IncludeLayers, TheProgramKeepsItsLayers) {
  // Runs on the repository's real sources, at the root named by OMBRELIS_SOURCE_DIR, with the same
  // table the small trees use.
  const Report report = checkIncludeLayers(OMBRELIS_SOURCE_DIR, kTiers);
  // A tier whose folder holds nothing was misspelt or moved: its files would go unchecked.
  for (const auto& [tier, files] : report.filesPerTier)
    EXPECT_GT(files, 0u) << tier << " holds no source file";
  // faultList puts every fault on its own line, so one failing run shows them all rather than only
  // the first.
  EXPECT_TRUE(report.faults.empty()) << "in " << OMBRELIS_SOURCE_DIR << ":" << faultList(report);
}

}  // namespace
