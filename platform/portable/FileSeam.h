#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A file open for writing. Destroying it without close() closes it and drops any error.
class IWriteFile {
 public:
  virtual ~IWriteFile() = default;
  // Writes the bytes; gives how many reached the file (fewer when the write stopped short).
  virtual std::size_t write(std::string_view bytes) = 0;
  // Puts the contents on the disk and closes the file; false with the system's reason.
  virtual bool close(std::wstring& reason) = 0;
};

// The file operations of the program (the settings file, the saved log, the read-me, the sound
// file and the updater). The real one calls the operating system; tests put in one that fails
// on demand. A reason is the system's text for the failure. Paths are UTF-16, as the system
// names its files, so that a folder of any name is one the program can use; and every path the
// system can reach is taken, however long: the real one passes a path too long for the plain
// form in the system's long-path form.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // The full path of a file name, relative names taken from the current directory.
  virtual std::wstring fullPath(const std::wstring& name) = 0;
  // True when a file (not a folder) of that name exists.
  virtual bool exists(const std::wstring& path) = 0;
  // The whole contents; false with the reason when the file cannot be opened or read.
  virtual bool readAll(const std::wstring& path, std::string& bytes, std::wstring& reason) = 0;

  // Creates a file of that name only when nothing holds the name yet: an existing file or
  // folder is never opened, emptied or replaced. Null with the reason on failure; `taken` then
  // tells whether the name was held (another name may do) or the folder refused the file.
  virtual std::unique_ptr<IWriteFile> createNew(const std::wstring& path, bool& taken,
                                                std::wstring& reason) = 0;

  // Puts `source` in place of `target` in one step (the old target stays whole until then).
  virtual bool replace(const std::wstring& source, const std::wstring& target,
                       std::wstring& reason) = 0;
  // Removes a file, a read-only one too; a missing file (or a folder) is no error.
  virtual void remove(const std::wstring& path) = 0;

  // ---- Keeping a file whole under another name ----
  enum class MoveOutcome { moved, nameTaken, failed };
  // Gives the file `source` the name `target` only when nothing holds that name yet, neither
  // a file nor a folder: nameTaken when something does, failed for any other refusal; the
  // reason tells why in both cases. Never replaces anything.
  virtual MoveOutcome moveToNewName(const std::wstring& source, const std::wstring& target,
                                    std::wstring& reason) = 0;
  // True when the file exists and is marked read-only.
  virtual bool readOnly(const std::wstring& path) = 0;
};

// Raises PlatformError "Cannot open file "<full path>". <reason>" when the file cannot be read.
std::string readWholeFile(IFileSystem& fs, const std::wstring& name);

// Writes the bytes to a temporary file beside `name` and puts it in place of `name` only when
// every byte was written, so a full disk never leaves a shortened file behind. Raises
// PlatformError "Cannot create file "<full path>". <reason>" when the file cannot be created or
// replaced, and "Stream write error" when the write stops short; the old file is then unchanged
// and no temporary file is left. The temporary file takes the first of temporaryFileFor's names
// that nothing holds yet: a file or folder of such a name (the user's own, or one left by a
// write that was killed) is passed over and never touched, and the only file the write ever
// removes is the temporary file it made itself. Any other refusal of the folder stops at the
// first name; when every name is held, the reason says which names those were.
void writeWholeFile(IFileSystem& fs, const std::wstring& name, std::string_view bytes);
// The same with the bytes in pieces, written one after the other: no whole copy of the text is
// made. Running out of memory on the way leaves the old file and no temporary file either.
void writeWholeFile(IFileSystem& fs, const std::wstring& name,
                    std::span<const std::string_view> pieces);

// How many temporary names writeWholeFile tries before it gives up.
inline constexpr int kTemporaryNames = 1000;

// The longest file name (one path component, in UTF-16 units) a temporary file gets: the limit
// of the file systems, which a long target's name plus the suffix would pass.
inline constexpr std::size_t kLongestFileName = 255;

// The temporary file that writeWholeFile tries beside a file's full path at the given attempt:
// the file's name followed by ".tmp", ".tmp1", ".tmp2", ... in the same folder. When the name
// with the suffix would be longer than kLongestFileName units, the name is cut short before the
// suffix, never between the two halves of a character written as a surrogate pair.
std::wstring temporaryFileFor(const std::wstring& fullPath, int attempt = 0);

}  // namespace platform
