/*
 * Replaces each "|" with a zero byte and appends two more, so the last pattern ends in its own
 * zero byte followed by the list's end marker.
 */
#include "platform/portable/FileFilter.h"

namespace platform {

std::string fileDialogFilter(const std::string& filter) {
  std::string out = filter;
  for (char& c : out)
    if (c == '|') c = '\0';
  out.push_back('\0');
  out.push_back('\0');
  return out;
}

}  // namespace platform
