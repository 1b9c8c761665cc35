// Lets the suites compare and print health summaries.
#pragma once

#include <ostream>

#include "drive/drive_queries.h"

namespace ombrelis {

inline bool operator==(const TTempInfo& a, const TTempInfo& b) {
  return a.Temperature == b.Temperature && a.Threshold == b.Threshold && a.Value == b.Value &&
         a.Worst == b.Worst;
}

inline void PrintTo(const TTempInfo& t, std::ostream* out) {
  *out << "{" << t.Temperature << ", " << t.Threshold << ", " << t.Value << ", " << t.Worst << "}";
}

}  // namespace ombrelis
