#include "IncludeLayers.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <utility>

namespace include_layers {
namespace {

namespace fs = std::filesystem;

// The folder of the tests, which is no tier: it may include anything, nothing may include it.
constexpr char kTests[] = "tests";

bool isSource(const fs::path& file) {
  static const std::set<std::string> kinds = {".h", ".hpp", ".c", ".cpp", ".rc"};
  return kinds.count(file.extension().string()) != 0;
}

bool isHeader(const fs::path& file) {
  return file.extension() == ".h" || file.extension() == ".hpp";
}

// A unit is named by its path without the extension: X.h and X.cpp are one.
std::string unitOf(const fs::path& file) {
  return fs::path(file).replace_extension().generic_string();
}

std::string topFolder(const fs::path& file) {
  return file.begin() == file.end() ? std::string() : file.begin()->string();
}

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : between) + part;
  return text;
}

struct Include {
  std::string spelled;
  bool angle;
};

// Every #include line, also those under a condition: a conditional include is still one the
// file may make.
std::vector<Include> includesOf(const fs::path& file) {
  static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
  std::vector<Include> includes;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, match, directive))
      includes.push_back({match[2].str(), match[1].str() == "<"});
  }
  return includes;
}

// The source files below `root`, relative to it and sorted, outside the tests, hidden folders
// and build trees (a folder holding a CMakeCache.txt, or CMake's own CMakeFiles).
std::vector<fs::path> sourceFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      if ((it.depth() == 0 && name == kTests) || name.front() == '.' || name == "CMakeFiles" ||
          fs::exists(it->path() / "CMakeCache.txt"))
        it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && isSource(it->path()))
      files.push_back(it->path().lexically_relative(root));
  }
  std::sort(files.begin(), files.end());
  return files;
}

class Checker {
 public:
  Checker(const fs::path& root, const std::vector<Tier>& tiers) : root_(root) {
    for (const Tier& tier : tiers) {
      if (allowed_.count(tier.folder)) throw std::invalid_argument("tier twice: " + tier.folder);
      std::set<std::string> allowed = {tier.folder};
      for (const std::string& below : tier.buildsOn) {
        auto found = allowed_.find(below);
        if (found == allowed_.end())
          throw std::invalid_argument(tier.folder + " builds on " + below +
                                      ", which is not a tier listed before it");
        allowed.insert(found->second.begin(), found->second.end());
      }
      order_.push_back(tier.folder);
      allowed_[tier.folder] = allowed;
      tops_.insert(topFolder(tier.folder));
      report_.filesPerTier[tier.folder] = 0;
    }
    tops_.insert(kTests);
  }

  Report run() {
    for (const fs::path& file : sourceFiles(root_)) checkFile(file);
    findCycles();
    return std::move(report_);
  }

 private:
  // The tier of a file, kTests for the tests, nothing for a file in no tier.
  std::optional<std::string> tierOf(const fs::path& file) const {
    const std::string folder = file.parent_path().generic_string();
    if (allowed_.count(folder)) return folder;
    if (topFolder(file) == kTests) return std::string(kTests);
    return std::nullopt;
  }

  // Where the compiler finds an include: a quoted one beside the including file first, then
  // from the top of the tree; a bracketed one from the top only, and only when it names a
  // folder of ours (else it is the system's).
  struct Found {
    bool system = false;
    std::optional<fs::path> file;  // none: a header of ours that is not in the tree
  };
  Found find(const fs::path& from, const Include& include) const {
    std::vector<fs::path> candidates;
    if (include.angle) {
      if (!tops_.count(topFolder(fs::path(include.spelled))))
        return {.system = true, .file = std::nullopt};
    } else {
      candidates.push_back((from.parent_path() / include.spelled).lexically_normal());
    }
    candidates.push_back(fs::path(include.spelled).lexically_normal());
    for (const fs::path& candidate : candidates) {
      if (topFolder(candidate) == "..") continue;  // outside the tree
      if (fs::is_regular_file(root_ / candidate)) return {.system = false, .file = candidate};
    }
    return {};
  }

  std::string mayIncludeText(const std::string& tier) const {
    std::vector<std::string> allowed;
    for (const std::string& folder : order_)
      if (allowed_.at(tier).count(folder)) allowed.push_back(folder);
    return tier + " includes only " + joined(allowed, ", ");
  }

  void checkFile(const fs::path& file) {
    const std::string name = file.generic_string();
    const std::optional<std::string> tier = tierOf(file);
    if (!tier) {
      report_.faults.push_back(name + " is in no tier");
      return;
    }
    ++report_.filesPerTier[*tier];
    const std::string unit = unitOf(file);
    units_.insert(unit);
    for (const Include& include : includesOf(root_ / file)) {
      const Found found = find(file, include);
      if (found.system) continue;
      const std::optional<fs::path>& target = found.file;
      if (!target) {
        const std::string spelled =
            include.angle ? "<" + include.spelled + ">" : "\"" + include.spelled + "\"";
        report_.faults.push_back(name + " includes " + spelled + ", which is not in the tree");
        continue;
      }
      const std::string targetName = target->generic_string();
      const std::optional<std::string> targetTier = tierOf(*target);
      if (!targetTier) {
        report_.faults.push_back(name + " includes " + targetName + ", which is in no tier");
      } else if (!allowed_.at(*tier).count(*targetTier)) {
        report_.faults.push_back(name + " includes " + targetName +
                                 ", which its tier may not use (" + mayIncludeText(*tier) + ")");
      } else if (isHeader(*target) && unitOf(*target) != unit) {
        const std::string needed = unitOf(*target);
        if (needs_[unit].insert(needed).second)
          because_[{unit, needed}] = name + " includes " + targetName;
      }
    }
  }

  // Tarjan's strongly connected components: each component of more than one unit holds a
  // cycle. One cycle through its first unit is named, with the includes that make it.
  void findCycles() {
    std::map<std::string, int> number, lowest;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int counter = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
      number[unit] = lowest[unit] = counter++;
      stack.push_back(unit);
      onStack.insert(unit);
      for (const std::string& next : needs_[unit]) {
        if (!number.count(next)) {
          visit(next);
          lowest[unit] = std::min(lowest[unit], lowest[next]);
        } else if (onStack.count(next)) {
          lowest[unit] = std::min(lowest[unit], number[next]);
        }
      }
      if (lowest[unit] != number[unit]) return;
      std::set<std::string> component;
      std::string member;
      do {
        member = stack.back();
        stack.pop_back();
        onStack.erase(member);
        component.insert(member);
      } while (member != unit);
      if (component.size() > 1) reportCycle(component);
    };
    for (const std::string& unit : units_)
      if (!number.count(unit)) visit(unit);
    std::sort(cycles_.begin(), cycles_.end());
    report_.faults.insert(report_.faults.end(), cycles_.begin(), cycles_.end());
  }

  void reportCycle(const std::set<std::string>& component) {
    // The shortest way from the first unit back to itself, inside the component.
    const std::string& start = *component.begin();
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue = {start};
    std::string last;
    while (!queue.empty() && last.empty()) {
      const std::string unit = queue.front();
      queue.pop_front();
      for (const std::string& next : needs_[unit]) {
        if (!component.count(next)) continue;
        if (next == start) {
          last = unit;
          break;
        }
        if (cameFrom.emplace(next, unit).second) queue.push_back(next);
      }
    }
    std::vector<std::string> cycle = {last};
    while (cycle.back() != start) cycle.push_back(cameFrom.at(cycle.back()));
    std::reverse(cycle.begin(), cycle.end());
    std::vector<std::string> steps;
    for (std::size_t i = 0; i < cycle.size(); ++i)
      steps.push_back(because_.at({cycle[i], cycle[(i + 1) % cycle.size()]}));
    cycle.push_back(start);
    std::string fault =
        "units that need each other: " + joined(cycle, " -> ") + " (" + joined(steps, "; ") + ")";
    std::vector<std::string> others;
    for (const std::string& unit : component)
      if (std::find(cycle.begin(), cycle.end(), unit) == cycle.end()) others.push_back(unit);
    if (!others.empty()) fault += "; on cycles with them also: " + joined(others, ", ");
    cycles_.push_back(fault);
  }

  fs::path root_;
  std::vector<std::string> order_;
  std::map<std::string, std::set<std::string>> allowed_;
  std::set<std::string> tops_;  // the tree's top folders that includes may name
  std::set<std::string> units_;
  std::map<std::string, std::set<std::string>> needs_;
  std::map<std::pair<std::string, std::string>, std::string> because_;
  std::vector<std::string> cycles_;
  Report report_;
};

}  // namespace

Report checkIncludeLayers(const std::filesystem::path& root, const std::vector<Tier>& tiers) {
  return Checker(root, tiers).run();
}

}  // namespace include_layers
