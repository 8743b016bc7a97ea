#pragma once
// The game state the scenes hand to each other (mode, level, quality, panel flow, reward to
// pay), held in memory for the run and never saved; it also fronts the per-mode level
// progress and a few stored flags.

#include "engine/content/reflect.h"
#include "engine/core/data_asset.h"
#include "game/state/GameModesData_SO.h"
#include "game/state/GameStateEnums.h"

namespace hs {

class World;

class GlobalManager : public DataAsset {
  HS_DATA_ASSET(GlobalManager)
 public:
  QualitySetting Quality = QualitySetting::High;  // the device's class, from its memory
  // The run was started at a chosen quality (a command-line flag, a benchmark): the ad
  // manager's start-up then leaves Quality and the render quality as they are. Not saved.
  bool QualityChosenForRun = false;
  int RewardTypeIndex = 0;                        // the reward the next rewarded ad pays
  ActiveScene activeScene = ActiveScene::Splash;  // GamePlay once the gameplay scene started
  PanelFlow PFlow = PanelFlow::Nil;               // the panel the player is in or came from
  bool IsFirstSession = false;                    // the first run of the app
  GameModeType mode = GameModeType::Stunt;        // the mode being played
  int SelectedModeIndex = 0;                      // entry of the level selection's mode list
  int LevelNo = 1;                                // the level being played, 1-based
  int TotalLevels = vantor::levelmanager::LevelManagerData::kLevelCount;  // levels per mode
  Ref<vantor::levelmanager::GameModesData_SO> gameModes;

  void reflect(Reflector& r) override;

  void SetSelectedLevel(int _levelNo) { LevelNo = _levelNo; }
  int GetSelectedlevel() const { return LevelNo; }

  // The highest level open in the mode. The first mode asked also takes over the progress an
  // older build kept in "LevelUnlocked". When the mode's file cannot be read: 1, as on a
  // fresh install.
  int GetCompletedLevels(World& world, int modeIndex);
  // Marks the level (1-based) completed and opens the mode up to it. False, with nothing
  // written, when the mode's file cannot be read or has no such level.
  bool SetCompletedLevels(World& world, int modeIndex, int _levelNo);
  // As above, and keeps `distance` when it beats the level's best.
  bool SetCompletedLevels(World& world, int modeIndex, int _levelNo, int distance);

  bool isBgMusicON(World& world) const;
  void SetBgMusicStatus(World& world, int value);
  bool IsGameCompleted(World& world) const;
  void SETGameCompleted(World& world, int value);

 private:
  vantor::levelmanager::LevelDataJason* store(int modeIndex) const;
  bool completeLevel(World& world, int modeIndex, int _levelNo, const int* distance);
};

}  // namespace hs
