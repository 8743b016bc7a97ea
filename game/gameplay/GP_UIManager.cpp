#include "game/gameplay/GP_UIManager.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/PlayerInput.h"
#include "game/driving/VehicleAVFX.h"
#include "game/gameplay/GameManager.h"
#include "game/race/RaceManager_ZR.h"
#include "game/state/GlobalManager.h"
#include "game/state/UserDataJason_SO.h"

#include <charconv>
#include <string>

namespace hs {

HS_REGISTER_COMPONENT(GP_UIManager);

void GP_UIManager::reflect(Reflector& r) {
  r.field("GamePlay", GamePlay);
  r.field("ActualGamePlayPanel", ActualGamePlayPanel);
  r.field("StuntComplete", StuntComplete);
  r.field("Stunt_Fail", Stunt_Fail);
  r.field("Stunt_RevivePanel", Stunt_RevivePanel);
  r.field("TimerPanel", TimerPanel);
  r.field("AngleJumpPanel", AngleJumpPanel);
  r.field("Min", Min);
  r.field("Sec", Sec);
  r.field("CoinsTxt", CoinsTxt);
  r.field("rewardAmountTxt", rewardAmountTxt);
  r.field("Nos_Filler", Nos_Filler);
  r.field("Nos_Filler2", Nos_Filler2);
  r.field("Nos_btn", Nos_btn);
  r.field("Nos2_btn", Nos2_btn);
  r.field("DistanceFill", DistanceFill);
  r.field("DistanceValue", DistanceValue);
  r.field("HeightValue", HeightValue);
  r.field("GlblManger", GlblManger);
  r.field("UserData_SO", UserData_SO);
  r.action("StartGame", &GP_UIManager::StartGame);
  r.action("StopGame", static_cast<void (GP_UIManager::*)()>(&GP_UIManager::StopGame));
  r.action("ShowCompleteUI", &GP_UIManager::ShowCompleteUI);
  r.action("ShowGameFailUI", &GP_UIManager::ShowGameFailUI);
}

void GP_UIManager::awake() { ClassInstance<GP_UIManager>::claim(*this); }
void GP_UIManager::onDestroy() { ClassInstance<GP_UIManager>::release(*this); }
void GP_UIManager::onEnable() { OnlyOnce = false; }

void GP_UIManager::StartGame() {
  GameManager* gm = GameManager::Instance(world());
  if (gm) gm->IsGamePlayHalted = false;
  if (gm && gm->_camera_Parent) gm->_camera_Parent->StartGame();
  if (ActualGamePlayPanel) ActualGamePlayPanel->setActive(true);
}

void GP_UIManager::StartAccelerating() {
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->vfx_obj) gm->vfx_obj->ToggleEngineSound(true);
}

void GP_UIManager::StopGame() {
  if (ActualGamePlayPanel) ActualGamePlayPanel->setActive(false);
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->Input) gm->Input->ResetInputs();
}

void GP_UIManager::StopGame(float distance) {
  StopGame();
  // The Angle results screen takes the distance from here once it exists.
}

void GP_UIManager::ShowCompleteUI() {
  if (OnlyOnce) return;
  OnlyOnce = true;
  if (StuntComplete) StuntComplete->setActive(true);
  setFlow(PanelFlow::LevelComplete);
}

void GP_UIManager::ShowGameFailUI() {
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->vfx_obj) gm->vfx_obj->ToggleEngineSound(false);
  if (Stunt_Fail) Stunt_Fail->setActive(true);
  setFlow(PanelFlow::LevelFailed);
}

void GP_UIManager::AddCoins(int amount) {
  if (UserData_SO) UserData_SO->AddAmount(world(), amount);
  UpdateCoins();
}

void GP_UIManager::WatchRewarded_2X_Coins() {
  if (!rewardAmountTxt) return;
  const std::string& shown = rewardAmountTxt->text;
  int amount = 0;
  const auto [end, fault] = std::from_chars(shown.data(), shown.data() + shown.size(), amount);
  if (fault != std::errc{} || end != shown.data() + shown.size() || amount < 0) return;  // no reward shown
  AddCoins(amount);
  rewardAmountTxt->text = std::to_string(2 * static_cast<long long>(amount));
}

void GP_UIManager::UpdateCoins() {
  if (!CoinsTxt || !UserData_SO) return;
  if (auto data = UserData_SO->GetUserData(world())) CoinsTxt->text = std::to_string(data->currency);
}

void GP_UIManager::setFlow(PanelFlow flow) {
  if (GlblManger) GlblManger->PFlow = flow;
}

}  // namespace hs
