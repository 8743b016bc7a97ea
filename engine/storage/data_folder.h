#pragma once
// Where the player's own data (preferences, saves, replays) lives.

#include <filesystem>
#include <optional>
#include <string_view>

namespace hs::storage {

// The user data folder, first of:
//   1. `flagValue` (the command-line flag), when given;
//   2. $HOVERSTUNT_DATA_DIR, when set and not empty;
//   3. $XDG_DATA_HOME/hoverstunt, when XDG_DATA_HOME is set to an absolute path (the XDG
//      base directory rules say to ignore an empty or relative value);
//   4. $HOME/.local/share/hoverstunt.
// The folder is created with its parents when missing; the returned path is absolute.
// Throws std::runtime_error naming the path and the reason when the folder cannot be created
// (or exists as something other than a folder), when the flag is given but empty, or when
// none of the variables above is usable.
std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& flagValue);

// True when `name`, joined to the data folder, names a file in that folder itself: not empty,
// no path separator, no NUL and no "..". Names that come from content or elsewhere outside
// the code are checked with it before a save path is built from them.
bool isPlainFileName(std::string_view name);

}  // namespace hs::storage
