#pragma once
// The run's account of changes that never reached the disk. A headless run reports it in its
// summary and exit code, so a failed save cannot pass for a good one.

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace hs::storage {

// Notes that a change to `file` (a save or the preferences) was not saved, and why in the
// system's words. The first note for a file is logged as an error; later ones for the same
// file only count (a full disk fails every write; saying so each time helps nobody). Safe to
// call from any thread.
void reportUnsaved(const std::filesystem::path& file, std::string_view reason);

// How many files had a change reported unsaved in this process; 0 when everything was saved.
std::size_t filesWithUnsavedChanges();

}  // namespace hs::storage
