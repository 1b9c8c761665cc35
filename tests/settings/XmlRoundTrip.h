#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/portable/PlatformError.h"
#include "platform/portable/XmlDocument.h"

// What the randomized reader tests and the fuzz target share.

// Loads any bytes; true when they gave a tree, false when the declaration's attributes were
// refused with one of their three messages. Any other outcome is reported through `problem`.
inline bool loadAnyBytes(platform::XmlDocument& doc, std::string_view bytes, std::string& problem) {
  try {
    doc.loadFromText(bytes);
    return true;
  } catch (const platform::PlatformError& e) {
    const std::string message = e.what();
    if (message != "missing = when parsing attributes" &&
        message != "missing value delimiter when parsing attributes" &&
        message != "Expected closing \" when parsing attributes" &&
        message != "Expected closing ' when parsing attributes") {
      problem = "unexpected message: " + message;
    }
    return false;
  }
}

// The text the reader gives back for a written text: CDATA content ends at the first "]]>",
// and bytes of value 32 or less are lost at both ends.
inline std::string textAfterRoundTrip(const std::string& text) {
  std::string_view t = text;
  if (t.find_first_of("<>") != std::string_view::npos) t = t.substr(0, t.find("]]>"));
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32) t.remove_prefix(1);
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32) t.remove_suffix(1);
  return std::string(t);
}

// Compares a written tree with the tree read back; empty when they agree, else the first
// difference.
inline std::string compareRoundTrip(const platform::XmlElement& written,
                                    const platform::XmlElement& read,
                                    const std::string& where = "") {
  const std::string here = where + "/" + written.name();
  if (read.name() != written.name()) return here + ": name " + read.name();
  if (read.text() != textAfterRoundTrip(written.text())) return here + ": text " + read.text();
  if (read.isCData() != (read.text().find_first_of("<>") != std::string::npos)) {
    return here + ": CDATA mark";
  }
  if (read.children().size() != written.children().size()) return here + ": child count";
  for (std::size_t i = 0; i < read.children().size(); ++i) {
    std::string difference = compareRoundTrip(*written.children()[i], *read.children()[i], here);
    if (!difference.empty()) return difference;
  }
  return "";
}

// Random trees whose names the file format can carry (no blanks, no markup characters);
// texts are any bytes except the sequence "]]>" in a text that needs a CDATA section.
class RandomTrees {
 public:
  explicit RandomTrees(std::uint64_t seed) : random_(seed) {}

  std::unique_ptr<platform::XmlDocument> make() {
    auto doc = std::make_unique<platform::XmlDocument>();
    fill(*doc, 0);
    return doc;
  }

  std::string name() {
    static constexpr std::string_view kFirst =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    static constexpr std::string_view kRest =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789.-:\xB0\xE9";
    std::string name(1, kFirst[below(kFirst.size())]);
    for (std::size_t n = below(12); n > 0; --n) name += kRest[below(kRest.size())];
    return name;
  }

  std::string text() {
    static constexpr std::string_view kPieces[] = {
        "<", ">",    "&",   "&amp;",     "\"", "'",         " ",    "\t", "\r\n", "]]",
        "]", "<!--", "-->", "<![CDATA[", "50", "alert.wav", "\xB0", "/>", "</x>"};
    std::string text;
    for (std::size_t n = below(8); n > 0; --n) {
      if (below(3) == 0) {
        text += static_cast<char>(below(256));
      } else {
        text += kPieces[below(std::size(kPieces))];
      }
    }
    while (text.find("]]>") != std::string::npos) text.erase(text.find("]]>"), 3);
    return text;
  }

  std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

 private:
  void fill(platform::XmlElement& e, int depth) {
    e.setName(name());
    if (below(3) != 0) e.setText(text());
    if (depth >= 4 || (depth > 0 && below(3) != 0)) return;
    for (std::size_t n = below(depth == 0 ? 13 : 4); n > 0; --n) {
      fill(e.appendChild(std::make_unique<platform::XmlElement>()), depth + 1);
    }
  }

  std::mt19937_64 random_;
};
