// libFuzzer entry for the settings file reader: any bytes give a tree or a declaration message;
// a tree that the reader gave can be written out again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "XmlRoundTrip.h"
#include "platform/portable/XmlDocument.h"

using platform::XmlDocument;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  XmlDocument doc;
  std::string problem;
  if (loadAnyBytes(doc, std::string_view(reinterpret_cast<const char*>(data), size), problem)) {
    doc.saveToText();
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  // The same bytes seed a random tree that must read back whole.
  std::uint64_t seed = 0;
  for (std::size_t i = 0; i < size && i < 8; ++i) seed = seed << 8 | data[i];
  RandomTrees random(seed);
  const auto written = random.make();
  XmlDocument read;
  if (!loadAnyBytes(read, written->saveToText(), problem) ||
      !compareRoundTrip(*written, read).empty()) {
    std::fprintf(stderr, "round trip failed for seed %llu\n",
                 static_cast<unsigned long long>(seed));
    std::abort();
  }
  return 0;
}
