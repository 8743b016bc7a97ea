/*
 * Reads and writes one mode's level file, keeping no copy of the record between calls. Each
 * operation first asks levelFile for a checked path, then hands it to the record storage, so a
 * refused name ends the operation before the disk is touched. The saves and the video count go
 * through UpdateLevelsData, whose callback edits the record just read and decides whether it is
 * written back.
 */
#include "game/state/LevelDataJason.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/record_io.h"
#include "game/state/SaturatingAdd.h"

#include <filesystem>

namespace vantor::levelmanager {

HS_REGISTER_ASSET(LevelDataJason);

using hs::storage::RecordLayout;

// Stops a bad name while content loads. levelFile repeats the test because fileName is a public
// field that can change afterwards.
void LevelDataJason::onLoaded() {
  if (!hs::storage::isPlainFileName(fileName))
    throw hs::ContentError(contentPath() + ": fileName: \"" + fileName +
                           "\" is not a plain file name (no folders, no \"..\"): the level file must "
                           "be in the data folder");
}

std::optional<std::filesystem::path> LevelDataJason::levelFile(hs::World& world) {
  if (!hs::storage::isPlainFileName(fileName)) {
    hs::log::error("level store: fileName \"{}\" would leave the data folder; nothing is read or written",
                   fileName);
    // Cleared so that FilePath does not go on showing the path of an earlier, accepted name.
    FilePath.clear();
    return std::nullopt;
  }
  std::filesystem::path file = world.dataFolder() / (fileName + ".json");
  FilePath = file.string();
  return file;
}

bool LevelDataJason::CheckIfFileExist(hs::World& world) {
  std::optional<std::filesystem::path> file = levelFile(world);
  std::error_code ec;
  return file && std::filesystem::exists(*file, ec);
}

// Reading can also write: a missing file is created from the default record.
std::optional<LevelManagerData> LevelDataJason::GetLevelsData(hs::World& world) {
  std::optional<std::filesystem::path> file = levelFile(world);
  if (!file) return std::nullopt;
  return hs::storage::loadOrCreateRecord(*file, LevelManagerData{}, RecordLayout::Indented);
}

bool LevelDataJason::PushDataToJson(hs::World& world, const LevelManagerData& _levelManagerData) {
  std::optional<std::filesystem::path> file = levelFile(world);
  return file && hs::storage::saveRecord(*file, _levelManagerData, RecordLayout::Indented);
}

bool LevelDataJason::UpdateLevelsData(hs::World& world, const std::function<bool(LevelManagerData&)>& change) {
  std::optional<std::filesystem::path> file = levelFile(world);
  return file && hs::storage::updateRecord(*file, LevelManagerData{}, RecordLayout::Indented, change);
}

// The warning prints FilePath, which the running operation has set through levelFile before it
// gets here.
LevelData* LevelDataJason::entry(LevelManagerData& data, int index) {
  LevelData* level = data.entryAt(index);
  if (!level) hs::log::warn("{}: no level entry {} (the file has {})", FilePath, index, data.levels.size());
  return level;
}

bool LevelDataJason::SaveLevelData(hs::World& world, int levelNo, bool isLevelCompleted) {
  return UpdateLevelsData(world, [&](LevelManagerData& d) {
    LevelData* level = entry(d, levelNo);
    if (level) level->levelCompleted = isLevelCompleted;
    // Returning false for a missing entry cancels the write. With 10 entries, index 9 is the last
    // one saved and index 10 leaves the file untouched.
    return level != nullptr;
  });
}

bool LevelDataJason::SaveLevelData(hs::World& world, int levelNo, bool isLevelCompleted, int stars) {
  return UpdateLevelsData(world, [&](LevelManagerData& d) {
    LevelData* level = entry(d, levelNo);
    if (level) {
      level->levelCompleted = isLevelCompleted;
      level->stars = stars;
    }
    return level != nullptr;
  });
}

bool LevelDataJason::VideoWatched(hs::World& world) {
  return UpdateLevelsData(world, [](LevelManagerData& d) {
    // At the top of the int range the count stays put; wrapping to a negative number would put it
    // outside what outOfBounds accepts.
    d.VideosWatched = hs::saturatingAdd(d.VideosWatched, 1);
    return true;
  });
}

}  // namespace vantor::levelmanager
