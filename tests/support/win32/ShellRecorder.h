#pragma once
// A shell double: installed for its lifetime, it records every request instead of opening
// anything, and answers with `result`.
#include <optional>
#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "platform/Shell.h"

// The texts in the code page (with '?' where it lacks a letter); the file also as given.
struct ShellRequest {
  HWND owner = nullptr;
  std::optional<std::string> verb;  // nullopt: a null pointer was passed
  std::optional<std::string> file;
  std::optional<std::string> parameters;
  std::optional<std::string> folder;
  int showCommand = 0;
  std::wstring wideFile;
};

class ShellRecorder final : public platform::IShell {
 public:
  HINSTANCE execute(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                    const wchar_t* folder, int showCommand) override;

  // What the shell answers; the default is a failure (ERROR_FILE_NOT_FOUND), which callers
  // must not care about.
  HINSTANCE result = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(ERROR_FILE_NOT_FOUND));
  std::vector<ShellRequest> requests;

 private:
  ScopedSeam<platform::IShell> installed_{*this};
};
