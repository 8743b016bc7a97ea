#pragma once
// The level stores of every mode, indexed by the mode's place in the level selection's list
// (entry 4 is the free mode). The level selection holds the same assets.

#include "engine/content/reflect.h"
#include "engine/core/data_asset.h"
#include "game/state/LevelDataJason.h"

#include <vector>

namespace vantor::levelmanager {

class GameModesData_SO : public hs::DataAsset {
  HS_DATA_ASSET(GameModesData_SO)
 public:
  std::vector<hs::Ref<LevelDataJason>> AllModesData;

  void reflect(hs::Reflector& r) override { r.field("AllModesData", AllModesData); }

  // Null (with a warning) for an index outside AllModesData or an empty entry.
  LevelDataJason* GetModeData(int modeIndex) const;
};

}  // namespace vantor::levelmanager
