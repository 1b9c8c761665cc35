#pragma once

#include <string>

#include "platform/portable/XmlDocument.h"

// A compact picture of a tree for comparisons: name, then "text" when there is one, then the
// children in braces, e.g. r{a"1",b}.
inline std::string dump(const platform::XmlElement& e) {
  std::string out = e.name();
  if (!e.text().empty()) out += "\"" + e.text() + "\"";
  if (!e.children().empty()) {
    out += "{";
    for (std::size_t i = 0; i < e.children().size(); ++i) {
      if (i) out += ",";
      out += dump(*e.children()[i]);
    }
    out += "}";
  }
  return out;
}
