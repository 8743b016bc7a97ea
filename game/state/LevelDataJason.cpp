#include "game/state/LevelDataJason.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/record_io.h"
#include "game/state/SaturatingAdd.h"

#include <filesystem>

namespace vantor::levelmanager {

HS_REGISTER_ASSET(LevelDataJason);

using hs::storage::RecordLayout;

const std::string& LevelDataJason::buildPath(hs::World& world) {
  FilePath = (world.dataFolder() / (fileName + ".json")).string();
  return FilePath;
}

bool LevelDataJason::CheckIfFileExist(hs::World& world) {
  std::error_code ec;
  return std::filesystem::exists(buildPath(world), ec);
}

std::optional<LevelManagerData> LevelDataJason::GetLevelsData(hs::World& world) {
  return hs::storage::loadOrCreateRecord(buildPath(world), LevelManagerData{}, RecordLayout::Indented);
}

bool LevelDataJason::PushDataToJson(hs::World& world, const LevelManagerData& _levelManagerData) {
  return hs::storage::saveRecord(buildPath(world), _levelManagerData, RecordLayout::Indented);
}

template <class Change> bool LevelDataJason::update(hs::World& world, Change change) {
  std::optional<LevelManagerData> data = GetLevelsData(world);
  if (!data || !change(*data)) return false;
  return PushDataToJson(world, *data);
}

LevelData* LevelDataJason::entry(LevelManagerData& data, int index) {
  LevelData* level = data.entryAt(index);
  if (!level) hs::log::warn("{}: no level entry {} (the file has {})", FilePath, index, data.levels.size());
  return level;
}

bool LevelDataJason::SaveLevelData(hs::World& world, int levelNo, bool isLevelCompleted) {
  return update(world, [&](LevelManagerData& d) {
    LevelData* level = entry(d, levelNo);
    if (level) level->levelCompleted = isLevelCompleted;
    return level != nullptr;
  });
}

bool LevelDataJason::SaveLevelData(hs::World& world, int levelNo, bool isLevelCompleted, int stars) {
  return update(world, [&](LevelManagerData& d) {
    LevelData* level = entry(d, levelNo);
    if (level) {
      level->levelCompleted = isLevelCompleted;
      level->stars = stars;
    }
    return level != nullptr;
  });
}

bool LevelDataJason::VideoWatched(hs::World& world) {
  return update(world, [](LevelManagerData& d) {
    d.VideosWatched = hs::saturatingAdd(d.VideosWatched, 1);
    return true;
  });
}

}  // namespace vantor::levelmanager
