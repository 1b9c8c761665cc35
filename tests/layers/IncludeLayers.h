#pragma once
// Reads a source tree's #include lines (nothing is built) and finds what breaks its layers: an
// include of a tier its file may not use, an include of a project header that is not there, a
// source file in no tier, and units (a header with its source, X.h + X.cpp) that need each
// other, directly or round a longer cycle. The tests/ folder is not a tier of the program:
// it may include anything, and nothing of the program may include it.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace include_layers {

// A tier: a folder of the tree (the files right in it, not those of its subfolders) and the
// tiers right below it that it builds on. A file may include its own tier and every tier below
// it, down the chain.
struct Tier {
  std::string folder;
  std::vector<std::string> buildsOn;
};

struct Report {
  // One line per fault, naming the files; in the order of the files, then the cycles.
  std::vector<std::string> faults;
  // How many source files each tier holds, so that a tier that names no folder shows.
  std::map<std::string, std::size_t> filesPerTier;
};

// Checks the tree at `root`. The tiers are listed lowest first, each building only on tiers
// listed before it; a table that does not is refused with std::invalid_argument.
Report checkIncludeLayers(const std::filesystem::path& root, const std::vector<Tier>& tiers);

}  // namespace include_layers
