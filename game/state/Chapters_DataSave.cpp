/*
 * Moves the chapter record between memory and its file; enabling the component tries a load and
 * falls back to a save.
 */
#include "game/state/Chapters_DataSave.h"

#include "engine/core/world.h"
#include "engine/storage/record_io.h"

namespace hs {

HS_REGISTER_COMPONENT(Chapters_DataSave);

const std::string& Chapters_DataSave::buildPath() {
  path = (world().dataFolder() / kFileName).string();
  return path;
}

void Chapters_DataSave::SetUpChapterData() {
  if (!PullDataFromJson()) PushDataToJson();
}

bool Chapters_DataSave::PullDataFromJson() {
  storage::LoadedRecord<Chapter_Data> loaded = storage::loadRecord<Chapter_Data>(buildPath());
  if (loaded.state != storage::RecordState::Loaded) return false;
  // Replaced only after a full load, so a failed one leaves the held values for SetUpChapterData
  // to write.
  _data = loaded.record;
  return true;
}

bool Chapters_DataSave::PushDataToJson() {
  return storage::saveRecord(buildPath(), _data, storage::RecordLayout::Indented);
}

}  // namespace hs
