#pragma once
// A benchmark's own data folder: one per process, so two runs at once (a test run beside a
// manual one) never share saves, and clearing it never stops the benchmark.

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace hs::bench {

inline std::filesystem::path dataFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

// A file the game is still closing may keep the folder; what is left is only temporary data.
inline void clear(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace hs::bench
