#pragma once
// A mode's level store: the mode's level file "<fileName>.json", read fresh and written whole
// by every operation. One asset per mode, each with its own file name.
//
// Operations that read fail (nullopt / false) when the file is damaged, and leave it as it is.
// The file name must stay inside the data folder: content giving a name with a folder or ".."
// in it is a content error, and a store holding one reads and writes nothing.

#include "engine/content/reflect.h"
#include "engine/core/data_asset.h"
#include "game/state/LevelManagerData.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace hs { class World; }

namespace vantor::levelmanager {

class LevelDataJason : public hs::DataAsset {
  HS_DATA_ASSET(LevelDataJason)
 public:
  std::string fileName = "StuntLevelData";  // without ".json"; set per mode in content
  std::string FilePath;                     // the path built last, for display and tools

  void reflect(hs::Reflector& r) override { r.field("fileName", fileName); }
  void onLoaded() override;

  bool CheckIfFileExist(hs::World& world);
  // The record on disk; a missing file is created with LastCompletedLevel 1 and 10 entries.
  std::optional<LevelManagerData> GetLevelsData(hs::World& world);
  bool PushDataToJson(hs::World& world, const LevelManagerData& _levelManagerData);
  // `levelNo` is a 0-based entry index here; an index outside the entries changes nothing.
  bool SaveLevelData(hs::World& world, int levelNo, bool isLevelCompleted);
  bool SaveLevelData(hs::World& world, int levelNo, bool isLevelCompleted, int stars);
  bool VideoWatched(hs::World& world);
  // Read-modify-write of the file: `change` edits the record (a fresh one when the file is
  // missing) and returns whether to write it. False when nothing was written.
  bool UpdateLevelsData(hs::World& world, const std::function<bool(LevelManagerData&)>& change);

 private:
  // The level file's path, also kept in FilePath; nullopt when fileName is not a plain name.
  std::optional<std::filesystem::path> levelFile(hs::World& world);
  LevelData* entry(LevelManagerData& data, int index);
};

}  // namespace vantor::levelmanager
