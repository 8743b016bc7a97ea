// Fuzz harness for the save-record reader: any bytes as a save file, through the same reads
// and read-modify-writes the game's stores make. A crash, a hang, a sanitizer report or an
// abort below is a fault. Invariant checked: whatever the store writes, it reads back.
// Link against hs_game as a whole archive (its components register themselves), with
// -fsanitize=fuzzer; seeds are in tests/fuzz/corpus/.

#include "engine/log/log.h"
#include "engine/storage/json_record.h"
#include "engine/storage/record_io.h"
#include "game/state/CarData.h"
#include "game/state/Chapter_Data.h"
#include "game/state/DataToSave.h"
#include "game/state/LevelManagerData.h"
#include "game/state/TimerData.h"
#include "game/state/UserData.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using hs::storage::RecordLayout;
using hs::storage::RecordState;

constexpr std::size_t kMaxInput = 200 * 1024;

const fs::path& folder() {
  static const fs::path path = [] {
    std::string pattern = (fs::temp_directory_path() / "hs-fuzz-save-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    hs::log::setStderrEnabled(false);
    return fs::path(pattern);
  }();
  return path;
}

template <class T> void readAs(const hs::Json& json) {
  if (std::optional<T> record = hs::storage::recordFromJson<T>(json))
    (void)hs::storage::dumpRecord(hs::storage::recordToJson(*record), true);
}

// The file holds `bytes`; a change through the store must leave a file the store can read.
template <class T> void updateAs(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const bool written = hs::storage::updateRecord(file, T{}, RecordLayout::Indented, [](T&) { return true; });
  if (written && hs::storage::loadRecord<T>(file).state != RecordState::Loaded) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (std::optional<hs::Json> json = hs::storage::parseRecord(bytes)) {
    (void)hs::storage::dumpRecord(*json, false);
    readAs<vantor::currency::UserData>(*json);
    readAs<vantor::levelmanager::LevelManagerData>(*json);
    readAs<vantor::garage::CarData>(*json);
    readAs<hs::DataToSave>(*json);
    readAs<hs::Chapter_Data>(*json);
    readAs<hs::TimerData>(*json);
  }

  std::error_code ec;
  fs::remove_all(folder(), ec);
  fs::create_directory(folder(), ec);
  updateAs<vantor::currency::UserData>(folder() / "StuntUserData.json", bytes);
  updateAs<vantor::levelmanager::LevelManagerData>(folder() / "StuntLevelData.json", bytes);
  updateAs<hs::DataToSave>(folder() / "Cars0Data.json", bytes);
  return 0;
}
