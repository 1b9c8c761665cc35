// A long randomized run of the settings file reader under the sanitizers: any bytes give a tree
// or one of the declaration's messages, never a crash, a hang or a read out of bounds; what the
// writer produces reads back with every field the format keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "XmlRoundTrip.h"

using platform::XmlDocument;
using platform::XmlElement;
using platform::XmlLeafDocument;

namespace {

constexpr std::uint64_t kSeed = 0x0b5e5510;

// OMBRELIS_FUZZ_SCALE multiplies the number of inputs for a longer run.
int scaled(int count) {
  const char* scale = std::getenv("OMBRELIS_FUZZ_SCALE");
  const int factor = scale ? std::atoi(scale) : 1;
  return count * (factor > 0 ? factor : 1);
}

// Bytes built from the markup that matters to the reader, mixed with arbitrary bytes.
std::string randomBytes(RandomTrees& r) {
  static constexpr std::string_view kPieces[] = {
      "<",    ">",     "/",    "</",     "/>",      "<!--",       "-->",         "<![CDATA[",
      "]]>",  "<?xml", "?>",   "=",      "\"",      "'",          " ",           "\t",
      "\r\n", "a",     "Temp", "<Temp>", "</Temp>", "<Ombrelis>", "</Ombrelis>", "version=\"1.0\"",
      "-1",   "x='1'"};
  std::string bytes;
  for (std::size_t n = r.below(200); n > 0; --n) {
    if (r.below(4) == 0) {
      bytes += static_cast<char>(r.below(256));
    } else {
      bytes += kPieces[r.below(std::size(kPieces))];
    }
  }
  return bytes;
}

TEST(XmlReaderFuzz, AnyBytesGiveATreeOrADeclarationMessage) {
  RandomTrees random(kSeed);
  std::uint64_t inputs = 0;
  std::uint64_t trees = 0;
  for (int i = 0, n = scaled(100000); i < n; ++i) {
    std::string bytes = randomBytes(random);
    // Some inputs are damaged written documents: cut, or with a byte changed.
    if (i % 4 == 0) {
      bytes = random.make()->saveToText();
      if (random.below(2)) bytes.resize(random.below(bytes.size() + 1));
      if (!bytes.empty()) bytes[random.below(bytes.size())] = static_cast<char>(random.below(256));
    }
    XmlDocument doc;
    std::string problem;
    if (loadAnyBytes(doc, bytes, problem)) {
      ++trees;
      doc.saveToText();
    }
    ASSERT_EQ(problem, "") << "input #" << inputs;
    ++inputs;
  }
  std::cout << "reader fuzz: " << inputs << " inputs tried, " << trees << " gave a tree\n";
  EXPECT_GT(trees, 0u);
  EXPECT_LT(trees, inputs);
}

TEST(XmlReaderFuzz, WrittenTreesReadBackWithEveryKeptField) {
  RandomTrees random(kSeed + 1);
  std::uint64_t trees = 0;
  for (int i = 0, n = scaled(20000); i < n; ++i) {
    const auto written = random.make();
    XmlDocument read;
    std::string problem;
    ASSERT_TRUE(loadAnyBytes(read, written->saveToText(), problem)) << problem;
    ASSERT_EQ(compareRoundTrip(*written, read), "") << "tree #" << i << "\n"
                                                    << written->saveToText();
    ++trees;
  }
  std::cout << "writer then reader: " << trees << " random trees read back\n";
}

TEST(XmlReaderFuzz, LeavesWrittenWithoutACopyGiveTheDocumentsBytes) {
  RandomTrees random(kSeed + 3);
  for (int i = 0, n = scaled(20000); i < n; ++i) {
    XmlDocument document;
    document.setName(random.name());
    XmlLeafDocument leaves(document.name());
    for (std::size_t k = random.below(14); k > 0; --k) {
      XmlElement& leaf = document.appendChild(std::make_unique<XmlElement>(random.name()));
      leaf.setText(random.text());
      leaves.appendLeaf(leaf.name(), leaf.text());
    }
    std::string joined;
    for (const std::string_view piece : leaves.pieces()) joined += piece;
    ASSERT_EQ(joined, document.saveToText()) << "document #" << i;
  }
}

TEST(XmlReaderFuzz, EveryCutOfAWrittenFileKeepsWholeElementsBeforeTheCut) {
  RandomTrees random(kSeed + 2);
  std::uint64_t cuts = 0;
  for (int i = 0, n = scaled(200); i < n; ++i) {
    auto written = std::make_unique<XmlDocument>();
    written->setName("Ombrelis");
    for (std::size_t n = 12; n > 0; --n) {
      written->appendChild(std::make_unique<XmlElement>(random.name())).setText(random.text());
    }
    const std::string text = written->saveToText();
    for (std::size_t length = 0; length <= text.size(); ++length, ++cuts) {
      XmlDocument read;
      std::string problem;
      ASSERT_TRUE(loadAnyBytes(read, std::string_view(text).substr(0, length), problem));
      const auto& got = read.children();
      ASSERT_LE(got.size(), written->children().size());
      for (std::size_t k = 0; k < got.size(); ++k) {
        const XmlElement& want = *written->children()[k];
        ASSERT_EQ(got[k]->name(), want.name()) << "cut at " << length;
        // The last element may have lost its text to the cut.
        if (k + 1 < got.size()) {
          ASSERT_EQ(got[k]->text(), textAfterRoundTrip(want.text())) << "cut at " << length;
        }
      }
    }
  }
  std::cout << "cut files: " << cuts << " prefixes read\n";
}

}  // namespace
