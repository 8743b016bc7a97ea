#pragma once
// The menu's mode and level choice: locks each mode by progress in another mode or by watched
// videos, paints the chosen mode's level list from its level file (finished, current,
// locked) with each level's name and reward, hands the chosen mode and level to the gameplay
// scene through GlobalManager, and runs the loading screen into it.

#include "engine/content/action_list.h"
#include "engine/content/reflect.h"
#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/math/color.h"
#include "game/state/GameStateEnums.h"

#include <memory>
#include <string>
#include <vector>

namespace hs {
class AsyncOperation;
class GlobalManager;
class SMainMenuManager;
namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace hs

namespace vantor::levelmanager {

class LevelDataJason;
class LevelSelectionManager;

struct UnlockMode {
  hs::GameModeType modeType = hs::GameModeType::Stunt;
  hs::Ref<LevelDataJason> ModeDataJason;  // the mode whose progress opens this one
  int RequiredLevel = 0;                  // that mode's open frontier needed
  int RequiredVideos = 0;                 // or this many videos watched for this mode
  std::string UnlockInfo;                 // what the unlock pop-up says

  void reflect(hs::Reflector& r);
};

struct Mode {
  hs::Ref<hs::GameObject> ModeTransform;  // carries the mode's button
  hs::Ref<hs::GameObject> LockObj;
  hs::Ref<LevelDataJason> ModeDataJason;  // the mode's own level file
  hs::GameModeType modeType = hs::GameModeType::Stunt;
  UnlockMode unlockMode;
  hs::ActionList ModelevelPanel;          // opens the mode's level list

  void reflect(hs::Reflector& r);
};

// One button of the level list.
struct level {
  hs::Ref<hs::GameObject> levelTransform;  // carries the button
  hs::Ref<hs::ui::Image> levelImage;       // its colour shows the state
  hs::Ref<hs::GameObject> flowLine;        // towards the next level, from a finished one
  hs::Ref<hs::GameObject> LockIcon;        // over a level not open yet
  hs::Ref<hs::ui::Text> nameTxt;
  hs::Ref<hs::ui::Text> objectiveTxt;
  hs::Ref<hs::ui::Text> rewardTxt;

  void reflect(hs::Reflector& r);
};

// One button of the Angle mode's level list; its label gives the level's ramp angle.
struct AngleLevel {
  hs::Ref<hs::GameObject> levelTransform;  // carries the button
  hs::Ref<hs::ui::Image> levelImage;
  hs::Ref<hs::GameObject> DegreeIcon;
  hs::Ref<hs::GameObject> LockIcon;
  hs::Ref<hs::ui::Text> AngleTxt;          // its colour shows the state
  hs::Ref<hs::GameObject> flowLine;

  void reflect(hs::Reflector& r);
};

class LevelManagerUI : public hs::Component {
  HS_COMPONENT(LevelManagerUI)
 public:
  static constexpr int kFreeModeIndex = 4;

  hs::Ref<hs::SMainMenuManager> menuManager;
  std::vector<Mode> GameModes;
  std::vector<level> levels;
  std::vector<AngleLevel> angleLevels;  // the Angle mode's list, at least as long as `levels`
  hs::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  hs::Color completedColor{0.3f, 0.8f, 0.4f, 1.0f};
  hs::Color currentLevelColor{1.0f, 0.78f, 0.24f, 1.0f};
  hs::Color AngleDangleNormalColor{0.13f, 0.2f, 0.3f, 1.0f};  // an Angle level not finished
  hs::Color DarkBlueColor{0.04f, 0.07f, 0.13f, 1.0f};         // an open Angle level's label
  hs::Ref<hs::GlobalManager> globalManager;
  hs::Ref<LevelSelectionManager> selectionManager;  // names and rewards of the levels
  int completedLevels = 0;                          // finished levels of the mode shown
  int currentmodeIndex = 0;
  hs::GameModeType currentModeType = hs::GameModeType::Stunt;
  // The loading screen.
  hs::Ref<hs::ui::Canvas> LoadingPanel;
  hs::Ref<hs::ui::Image> loadingBar;
  hs::Ref<hs::ui::Text> LoadingTxtCounter;  // percent loaded
  hs::Ref<hs::ui::Text> LevelNoTxt;
  hs::Ref<hs::ui::Image> Loadingbg;
  std::vector<std::string> Loadings;        // background sprites; one is picked at random
  // The unlock pop-up.
  hs::Ref<hs::GameObject> UnlockModePopUp;
  hs::Ref<hs::ui::Text> UnlockInfo_Text;
  int modeIndexToUnlock = 0;
  std::shared_ptr<hs::AsyncOperation> asyncOperation;  // the gameplay scene's load

  void SelectMode(int modeIndex);
  void CheckLevelsStatus(int modeIndex);
  // `levelNo` is the 0-based button; a level not open yet is refused.
  void SelectLevel(int levelNo);
  void OpenDirect();
  void OpenFreeMode();
  // The garage's play button: the loading screen into the level chosen. Refused for a level
  // that is not open.
  void PlayGame();
  void PopTheUnlockModePanel(int modeIndex);
  void WatchVideo();
  void GetReward();

  bool isLevelOpen(int levelNo) const { return levelNo >= 0 && levelNo <= completedLevels; }

  void reflect(hs::Reflector& r) override;
  void start() override;
  void onDestroy() override;

 private:
  hs::Sequence ModeCheck();
  hs::Sequence LoadingSequence();
  void paintLevel(int j, hs::GameModeType type, bool finished, bool open);
  void paintAngleLevel(int j, bool finished, bool open);
  hs::SequenceHandle modeCheck_;
  hs::SequenceHandle loading_;
  hs::Event<>::Token rewardToken_ = 0;
};

}  // namespace vantor::levelmanager
