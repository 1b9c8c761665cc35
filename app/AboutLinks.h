#pragma once
// The two addresses the About page and the bottom bar build: the support mail link and the
// updater's path. The link targets themselves are in LinkTargets.h.
#include <optional>
#include <string>

namespace app {

inline constexpr wchar_t kUpdaterFileName[] = L"VelmorinUpdater.exe";

// The support mail link: "mailto:" + address + "?subject=Support Question - " + title. Nothing
// is percent-encoded; the shell and the mail program take the blanks as they are.
std::string supportMailLink(const std::string& address, const std::string& title);

// The updater's place: the parent of the executable's folder (a drive's root being its own
// parent) followed by the updater's file name.
std::wstring updaterPath(const std::wstring& exeName);

// updaterPath when a file, not a folder, of that name exists there; otherwise nothing.
std::optional<std::wstring> findUpdater(const std::wstring& exeName);

}  // namespace app
