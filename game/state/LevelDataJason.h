#pragma once
// A mode's level store: the mode's level file "<fileName>.json", read fresh and written whole
// by every operation. One asset per mode, each with its own file name.
//
// Operations that read fail (nullopt / false) when the file is damaged, and leave it as it is.

#include "engine/content/reflect.h"
#include "engine/core/data_asset.h"
#include "game/state/LevelManagerData.h"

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

  bool CheckIfFileExist(hs::World& world);
  // The record on disk; a missing file is created with LastCompletedLevel 1 and 10 entries.
  std::optional<LevelManagerData> GetLevelsData(hs::World& world);
  bool PushDataToJson(hs::World& world, const LevelManagerData& _levelManagerData);
  // `levelNo` is a 0-based entry index here; an index outside the entries changes nothing.
  bool SaveLevelData(hs::World& world, int levelNo, bool isLevelCompleted);
  bool SaveLevelData(hs::World& world, int levelNo, bool isLevelCompleted, int stars);
  bool VideoWatched(hs::World& world);

 private:
  const std::string& buildPath(hs::World& world);
  template <class Change> bool update(hs::World& world, Change change);
  LevelData* entry(LevelManagerData& data, int index);
};

}  // namespace vantor::levelmanager
