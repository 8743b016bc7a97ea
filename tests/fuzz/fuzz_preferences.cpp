// Fuzz harness for the preference store: any bytes as "preferences.json", then the gets, sets
// and save the game makes. A crash, a hang, a sanitizer report or an abort below is a fault.
// Invariant checked: a value set and saved is what a fresh store reads from the file.
// Link against hs_game as a whole archive (its components register themselves), with
// -fsanitize=fuzzer; seeds are in tests/fuzz/corpus/.

#include "engine/log/log.h"
#include "engine/storage/preferences.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using hs::storage::PreferenceStore;

constexpr std::size_t kMaxInput = 200 * 1024;

const fs::path& folder() {
  static const fs::path path = [] {
    std::string pattern = (fs::temp_directory_path() / "hs-fuzz-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    hs::log::setStderrEnabled(false);
    return fs::path(pattern);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  std::error_code ec;
  fs::remove_all(folder(), ec);
  fs::create_directory(folder(), ec);
  const fs::path file = folder() / "preferences.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));

  PreferenceStore prefs(file);
  for (std::string_view key : {"Sfx", "Music", "GameSound", "LevelUnlocked", "camType", ""}) {
    (void)prefs.getInt(key, 1);
    (void)prefs.getFloat(key, 1.0f);
    (void)prefs.getString(key, "x");
    (void)prefs.hasKey(key);
  }
  prefs.setFloat("Sfx", 0.25f);
  prefs.setInt("GameSound", 0);
  prefs.setString("Music", "loud");
  prefs.deleteKey("camType");
  if (prefs.save()) {
    PreferenceStore again(file);
    if (again.getFloat("Sfx") != 0.25f || again.getInt("GameSound", 1) != 0 || again.getString("Music") != "loud" ||
        again.hasKey("camType"))
      std::abort();
  }
  return 0;
}
