#pragma once
// The gameplay HUD: switches the driving controls on when play starts, keeps the clock, nitro
// and coin read-outs the race and the car write, and shows the completion, failure and revive
// panels. This first version carries what driving, the race and the finish call; pausing,
// rewards and leaving the level join it with the end-of-level flow.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/events/event.h"
#include "game/state/GameStateEnums.h"

namespace vantor::currency { class UserDataJason_SO; }

namespace hs {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
class GlobalManager;
class RaceManager_ZR;

class GP_UIManager : public Component {
  HS_COMPONENT(GP_UIManager)
 public:
  // The cached HUD; looked up in the loaded scenes when none is cached.
  static GP_UIManager* instance(World& world) { return ClassInstance<GP_UIManager>::getOrFind(world); }

  // Panels.
  Ref<GameObject> GamePlay;              // the whole driving HUD
  Ref<GameObject> ActualGamePlayPanel;   // the driving controls within it
  Ref<GameObject> StuntComplete;
  Ref<GameObject> Stunt_Fail;
  Ref<GameObject> Stunt_RevivePanel;
  Ref<GameObject> TimerPanel;
  Ref<GameObject> AngleJumpPanel;
  // Read-outs others write.
  Ref<ui::Text> Min;
  Ref<ui::Text> Sec;
  Ref<ui::Text> CoinsTxt;
  Ref<ui::Text> rewardAmountTxt;  // the completion panel's reward, a plain decimal
  Ref<ui::Image> Nos_Filler;
  Ref<ui::Image> Nos_Filler2;
  Ref<ui::Button> Nos_btn;
  Ref<ui::Button> Nos2_btn;
  Ref<ui::Image> DistanceFill;
  Ref<ui::Text> DistanceValue;
  Ref<ui::Text> HeightValue;
  // Shared state.
  Ref<GlobalManager> GlblManger;
  Ref<vantor::currency::UserDataJason_SO> UserData_SO;  // the coin store
  Ref<RaceManager_ZR> Race;                              // set by the level build
  bool OnlyOnce = false;                                 // the completion panel was shown
  Event<bool> onDidPause;                                // true on pause, false on resume

  // Play begins: clears the halt and shows the driving controls.
  void StartGame();
  // The first accelerator press of the level: unmutes the engine.
  void StartAccelerating();
  // Hides the driving controls and releases the held on-screen controls.
  void StopGame();
  // An Angle jump landed on its end area.
  void StopGame(float distance);
  void ShowCompleteUI();
  void ShowGameFailUI();
  void AddCoins(int amount);
  // A watched video's double reward: the amount shown is paid once more, and twice it shown.
  void WatchRewarded_2X_Coins();
  void UpdateCoins();

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void setFlow(PanelFlow flow);
};

}  // namespace hs
