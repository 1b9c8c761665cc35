#include "ShellRecorder.h"

namespace {

std::optional<std::string> Text(const char* s) {
  if (!s) return std::nullopt;
  return std::string(s);
}

}  // namespace

HINSTANCE ShellRecorder::execute(HWND owner, const char* verb, const char* file,
                                 const char* parameters, const char* folder, int showCommand) {
  requests.push_back({owner, Text(verb), Text(file), Text(parameters), Text(folder), showCommand});
  return result;
}
