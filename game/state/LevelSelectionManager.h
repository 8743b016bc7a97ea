#pragma once
// The description of every level of every mode: its name, objective, distance and the coins
// finishing it pays. The gameplay HUD asks it for the reward of the level just finished.

#include "engine/content/reflect.h"
#include "engine/core/data_asset.h"
#include "game/state/GameStateEnums.h"

#include <string>
#include <vector>

namespace vantor::levelmanager {

struct LevelBase {
  std::string levelObjective;
  std::string LevelName;
  std::string levelDistance;
  int levelReward = 0;  // coins paid for finishing the level

  int GetLevelReward() const { return levelReward; }
  void reflect(hs::Reflector& r);
};

// An Angle level: its ramp angle, in degrees.
struct ADLevel : LevelBase {
  int Angle = 0;
  void reflect(hs::Reflector& r);
};

class LevelSelectionManager : public hs::DataAsset {
  HS_DATA_ASSET(LevelSelectionManager)
 public:
  std::vector<LevelBase> GameLevels;  // the Stunt levels, in level order; the Angle mode pays these too
  std::vector<LevelBase> MegaRampLevels;
  std::vector<ADLevel> AngleDangleLevels;
  std::vector<LevelBase> IslandLevels;
  LevelBase FreeModeLevels;

  void reflect(hs::Reflector& r) override;

  // The level at a 0-based index of the mode's list; null outside it.
  const LevelBase* GetlevelData(hs::GameModeType modType, int levelIdex) const;
};

}  // namespace vantor::levelmanager
