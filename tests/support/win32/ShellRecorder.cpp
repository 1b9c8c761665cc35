/*
 * Records each shell request in order, with every text turned into the code page and a null
 * pointer kept as nullopt, and answers each one with the current result.
 */
#include "ShellRecorder.h"

#include "ShownText.h"

namespace {

std::optional<std::string> Text(const wchar_t* s) {
  if (!s) return std::nullopt;
  return shownInCodePage(s);
}

}  // namespace

HINSTANCE ShellRecorder::execute(HWND owner, const wchar_t* verb, const wchar_t* file,
                                 const wchar_t* parameters, const wchar_t* folder,
                                 int showCommand) {
  requests.push_back({owner, Text(verb), Text(file), Text(parameters), Text(folder), showCommand,
                      file ? std::wstring(file) : std::wstring()});
  return result;
}
