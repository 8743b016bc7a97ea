#pragma once
// The gameplay HUD: switches the driving controls on when play starts, keeps the clock, nitro
// and coin read-outs the race and the car write, pauses and resumes, shows the completion
// panel with the level's reward and the double-coins offer, the failure panel and the revive
// offer, and leaves the level through the loading panel, with an interstitial first where
// the level's end asks for one. Its buttons are bound to these operations in the scene.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/events/event.h"
#include "game/state/GameStateEnums.h"

#include <memory>

namespace vantor::currency { class UserDataJason_SO; }
namespace vantor::levelmanager { class LevelSelectionManager; }

namespace hs {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
class AsyncOperation;
class GlobalManager;
class RaceManager_ZR;
enum class RewardType;

class GP_UIManager : public Component {
  HS_COMPONENT(GP_UIManager)
 public:
  // The cached HUD; looked up in the loaded scenes when none is cached.
  static GP_UIManager* instance(World& world) { return ClassInstance<GP_UIManager>::getOrFind(world); }

  // Panels.
  Ref<GameObject> GamePlay;                 // the whole driving HUD
  Ref<GameObject> ActualGamePlayPanel;      // the driving controls within it
  Ref<GameObject> Pause;
  Ref<GameObject> StuntComplete;
  Ref<ui::Text> rewardAmountTxt;            // the coins the level paid, a plain integer
  Ref<GameObject> StuntComplete_2X_Popup;   // the one-time double-coins offer
  Ref<GameObject> Popup_error;              // no ad for the double-coins offer
  Ref<GameObject> Stunt_Fail;
  Ref<GameObject> Stunt_RevivePanel;
  Ref<GameObject> Stunt_RevivePanel_error;  // no ad for the revive
  Ref<GameObject> Loading;
  Ref<ui::Image> loadingbar_img;            // fill 0..1: the scene load's progress
  Ref<ui::Text> loading_LevelNO;
  Ref<ui::Text> lbl_Loading;
  Ref<GameObject> BlackScreenAfterAd;
  Ref<GameObject> TimerPanel;
  Ref<GameObject> AngleJumpPanel;
  Ref<GameObject> wrongWay;                 // the wrong-way alert
  Ref<ui::Image> FadeImage;                 // full-screen black for respawns and opening shots
  // Read-outs others write.
  Ref<ui::Text> Min;
  Ref<ui::Text> Sec;
  Ref<ui::Text> CoinsTxt;
  Ref<ui::Text> LevelNoTxt;                 // "LEVEL 3"
  Ref<ui::Image> Nos_Filler;
  Ref<ui::Image> Nos_Filler2;
  Ref<ui::Button> Nos_btn;
  Ref<ui::Button> Nos2_btn;
  Ref<ui::Image> DistanceFill;
  Ref<ui::Text> DistanceValue;
  Ref<ui::Text> HeightValue;
  Ref<ui::Text> AngleValue;                 // the Angle ramp's pitch, degrees
  // Shared state.
  Ref<GlobalManager> GlblManger;
  Ref<vantor::levelmanager::LevelSelectionManager> selectionManager;  // the levels' rewards
  Ref<vantor::currency::UserDataJason_SO> UserData_SO;                 // the coin store
  Ref<RaceManager_ZR> Race;                                            // set by the level build
  bool OnlyOnce = false;                   // the completion panel was shown this attempt
  std::shared_ptr<AsyncOperation> asyncOpration;  // the scene load under way
  Event<bool> onDidPause;                  // true on pause, false on resume

  // Play begins: clears the halt, starts the chase camera and shows the driving controls.
  void StartGame();
  // The first accelerator press of the level: unmutes the engine and lets out the start smoke.
  void StartAccelerating();
  // Hides the driving controls and releases the held on-screen controls.
  void StopGame();
  // An Angle jump landed on its end area: in the Angle mode, its result is shown.
  void StopGame(float distance);
  // Activates the Angle results and shows the landing of this level's jump.
  void ShowAngleResults(int JumpDistance);

  void PauseGame();
  void ResumeGame();
  void ResumeGame_2();  // the time scale only

  // Completion: pays the level's reward (once per attempt), then offers double coins once per
  // launch on Stunt level 1 or shows the large banner.
  void ShowCompleteUI();
  void ShowCompleteUI(int reward);
  void ShowGameFailUI();

  // Double coins: the panel's button (rewarded ad), the popup's (rewarded interstitial), the
  // reward itself (paid by the ad manager's dispatch) and the popup's cancel.
  void WatchRewarded_2X();
  void WatchRewarded_2X_popUp();
  void WatchRewarded_2X_Coins();
  void WatchRewarded_2X_Coins_CancelBtn();
  // The revive offer: watch a rewarded interstitial to be put back, or decline and fail.
  void WatchVideoToRevive();
  void Revive_CancelBtn();
  void ReviveThePlayer();
  void HideError();

  // Leaving the level through the loading panel.
  void MainMenu();
  void Continue_LC();
  void Restart();
  void Next_LC();

  void AddCoins(int amount);
  void UpdateCoins();

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void setFlow(PanelFlow flow);
  PanelFlow flow() const;
  bool canPause() const;
  void showNoAdNotice(GameObject* notice);
  void offerRewardedInterstitial(RewardType reward, GameObject* noAdNotice);
  bool leaving() const;
  void leave(ActiveScene scene, ButtonFlow button);
  Sequence LoadingSequence(ActiveScene scene, PanelFlow flow, ButtonFlow button);
  SequenceHandle loading_;
};

}  // namespace hs
