#pragma once
// Whole-file input and output for the user's data folder: reading a file at once, replacing it
// atomically (a crash or power loss leaves either the old or the new contents, never a mix),
// and moving a damaged file aside so that it is kept for inspection.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace hs::storage {

// The whole contents of a file, or why it could not be had.
struct FileText {
  std::optional<std::string> text;  // empty when the file is missing or cannot be read
  bool missing = false;             // nothing is at the path
  bool notRegular = false;          // a folder, FIFO, device or socket is there
  bool tooLarge = false;            // a regular file larger than asked for
  std::string reason;               // why it cannot be read: "not a regular file", "Permission denied"
};

// Reads a regular file whole. Nothing else is opened for reading: a FIFO, a device or a folder in
// its place gives "not a regular file" at once instead of blocking. A file larger than
// `maxBytes` is not read ("larger than N bytes"). Nothing is logged: a missing file is ordinary.
FileText readFileText(const std::filesystem::path& file,
                      std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// readFileText's contents alone: nullopt when the file is missing or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

// Replaces `file` with `contents`: writes "<name>.tmp-<pid>-<counter>" in the same folder,
// fsyncs it, renames it over `file`, then fsyncs the folder. On failure the temporary file is
// removed, false is returned and the old file is left as it was; the reason, in the system's
// words ("No space left on device"), goes to `error` when given and is otherwise logged as a
// warning naming the path. A failure to fsync the folder after the rename only logs a warning
// (the new contents are in place; only their durability across a power cut is unsure).
// New files get mode 0666 less the umask; an existing file's permission bits are kept.
// Safe to call from several threads and processes at once (the last rename wins).
bool writeFileAtomic(const std::filesystem::path& file, std::string_view contents,
                     std::string* error = nullptr);

// True when `name` is the name of a temporary file writeFileAtomic makes for `target`.
bool isTempFileFor(const std::filesystem::path& target, std::string_view name);

// Removes the temporary files a killed writer left beside `target` (those whose process no
// longer runs). Returns how many were removed. Never touches `target` itself.
std::size_t removeLeftoverTempFiles(const std::filesystem::path& target);

// Moves a damaged file aside to "<name>.damaged" in the same folder, or "<name>.damaged-2",
// "-3", ... when that name is taken; an earlier kept copy is never overwritten. Logs a warning
// with both paths and returns the new path. When the file cannot be moved aside, logs an
// error and returns an empty path (the damaged file is then still at its place).
std::filesystem::path keepDamagedFile(const std::filesystem::path& file);

}  // namespace hs::storage
