// A text's digest, kept in place of a copy to tell whether the text changed: the same however
// the text is cut into pieces, and different for any other length and for any one byte changed.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/portable/TextDigest.h"

using platform::TextDigest;

namespace {

TextDigest digestOf(const std::vector<std::string_view>& pieces) {
  TextDigest digest;
  for (const std::string_view piece : pieces) digest.add(piece);
  return digest;
}

const std::string kText =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Ombrelis>\r\n  <Temp>50</Temp>";

TEST(TextDigest, IsTheSameHoweverTheTextIsCut) {
  const TextDigest whole = digestOf({kText});
  const std::string_view t = kText;
  for (std::size_t cut = 0; cut <= t.size(); ++cut) {
    EXPECT_EQ(digestOf({t.substr(0, cut), t.substr(cut)}), whole) << "cut at " << cut;
    EXPECT_EQ(digestOf({"", t.substr(0, cut), "", t.substr(cut), ""}), whole) << "cut at " << cut;
  }
  EXPECT_EQ(digestOf({}), digestOf({""}));
}

TEST(TextDigest, DiffersForEveryOtherLength) {
  // The text's own beginnings, and runs of NUL bytes.
  const std::string_view t = kText;
  for (std::size_t length = 0; length < t.size(); ++length)
    EXPECT_NE(digestOf({t.substr(0, length)}), digestOf({kText})) << "length " << length;
  EXPECT_NE(digestOf({std::string(1, '\0')}), digestOf({""}));
  EXPECT_NE(digestOf({std::string(2, '\0')}), digestOf({std::string(1, '\0')}));
}

TEST(TextDigest, DiffersForEveryOneByteChange) {
  const TextDigest original = digestOf({kText});
  for (std::size_t at = 0; at < kText.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string changed = kText;
      changed[at] = static_cast<char>(byte);
      if (changed == kText) continue;
      ASSERT_NE(digestOf({changed}), original) << "byte " << byte << " at " << at;
    }
  }
}

}  // namespace
