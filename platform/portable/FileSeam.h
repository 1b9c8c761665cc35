#pragma once

#include <cstddef>
#include <memory>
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
  virtual bool close(std::string& reason) = 0;
};

// The file operations of the program (the settings file, the saved log, the read-me, the sound
// file and the updater). The real one calls the operating system; tests put in one that fails
// on demand. A reason is the system's text for the failure.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // The full path of a file name, relative names taken from the current directory.
  virtual std::string fullPath(const std::string& name) = 0;
  // True when a file (not a folder) of that name exists.
  virtual bool exists(const std::string& path) = 0;
  // The whole contents; false with the reason when the file cannot be opened or read.
  virtual bool readAll(const std::string& path, std::string& bytes, std::string& reason) = 0;
  // Creates the file anew, replacing any file of that name; null with the reason on failure.
  virtual std::unique_ptr<IWriteFile> create(const std::string& path, std::string& reason) = 0;
  // Puts `source` in place of `target` in one step (the old target stays whole until then).
  virtual bool replace(const std::string& source, const std::string& target,
                       std::string& reason) = 0;
  // Removes a file, a read-only one too; a missing file (or a folder) is no error.
  virtual void remove(const std::string& path) = 0;

  // ---- Keeping a file whole under another name ----
  enum class MoveOutcome { moved, nameTaken, failed };
  // Gives the file `source` the name `target` only when nothing holds that name yet, neither
  // a file nor a folder: nameTaken when something does, failed for any other refusal; the
  // reason tells why in both cases. Never replaces anything.
  virtual MoveOutcome moveToNewName(const std::string& source, const std::string& target,
                                    std::string& reason) = 0;
  // True when the file exists and is marked read-only.
  virtual bool readOnly(const std::string& path) = 0;
};

// Raises PlatformError "Cannot open file "<full path>". <reason>" when the file cannot be read.
std::string readWholeFile(IFileSystem& fs, const std::string& name);

// Writes the bytes to a temporary file beside `name` and puts it in place of `name` only when
// every byte was written, so a full disk never leaves a shortened file behind. Raises
// PlatformError "Cannot create file "<full path>". <reason>" when the file cannot be created or
// replaced, and "Stream write error" when the write stops short; the old file is then unchanged
// and no temporary file is left. A temporary file left by an earlier write is removed first;
// when something that cannot be removed (a folder) holds the name, the next name is taken.
void writeWholeFile(IFileSystem& fs, const std::string& name, std::string_view bytes);

// How many temporary names writeWholeFile tries.
inline constexpr int kTemporaryNames = 4;

// The temporary file that writeWholeFile writes beside a file's full path: "<path>.tmp" first,
// then "<path>.tmp1", "<path>.tmp2", ...
std::string temporaryFileFor(const std::string& fullPath, int attempt = 0);

}  // namespace platform
