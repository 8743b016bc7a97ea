/*
 * Keeps a timer record in memory and copies it from and to its file. Waking reads the file if it
 * exists and otherwise writes the record out. Each access rebuilds the path first.
 */
#include "game/state/Timer_SaveSystem.h"

#include "engine/core/world.h"
#include "engine/storage/record_io.h"

#include <filesystem>

namespace hs {

HS_REGISTER_COMPONENT(Timer_SaveSystem);

const std::string& Timer_SaveSystem::buildPath() {
  path = (world().dataFolder() / kFileName).string();
  return path;
}

void Timer_SaveSystem::awake() {
  std::error_code ec;
  if (std::filesystem::exists(buildPath(), ec)) PullDataFromJson();
  else PushDataToJson();
}

bool Timer_SaveSystem::PullDataFromJson() {
  storage::LoadedRecord<TimerData> loaded = storage::loadRecord<TimerData>(buildPath());
  if (loaded.state != storage::RecordState::Loaded) return false;
  // Reached only after a successful load, so a failed one leaves _data alone.
  _data = std::move(loaded.record);
  return true;
}

bool Timer_SaveSystem::PushDataToJson() {
  return storage::saveRecord(buildPath(), _data, storage::RecordLayout::Compact);
}

}  // namespace hs
