/*
 * Runs the driving HUD: it switches the pause and end panels, pays coins and leads out of the
 * level. The panel that comes up is recorded through setFlow, and the exits read it back with flow
 * to choose the analytics event and decide on an ad. MainMenu, Restart and Next_LC all go through
 * leave, which starts LoadingSequence and keeps its handle in loading_, so leaving can turn away a
 * second press. Pausing works through the world's timeScale, which the ways out of a pause set
 * back to 1.
 */
#include "game/gameplay/GP_UIManager.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/save_writer.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/PlayerInput.h"
#include "game/driving/VehicleAVFX.h"
#include "game/gameplay/AngleDangleResults.h"
#include "game/gameplay/GameManager.h"
#include "game/monetisation/AdPlacements.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/monetisation/AnalyticsEvents.h"
#include "game/race/RaceManager_ZR.h"
#include "game/race/RespawnCounter.h"
#include "game/race/WrongTurnAlert.h"
#include "game/state/GlobalManager.h"
#include "game/state/LevelManagerUI.h"
#include "game/state/LevelSelectionManager.h"
#include "game/state/PreferenceKeys.h"
#include "game/state/UserDataJason_SO.h"

#include <charconv>
#include <string>

namespace hs {

HS_REGISTER_COMPONENT(GP_UIManager);

namespace {
constexpr float kNoAdNoticeSeconds = 7.0f;
}  // namespace

void GP_UIManager::reflect(Reflector& r) {
  r.field("GamePlay", GamePlay);
  r.field("ActualGamePlayPanel", ActualGamePlayPanel);
  r.field("Pause", Pause);
  r.field("StuntComplete", StuntComplete);
  r.field("rewardAmountTxt", rewardAmountTxt);
  r.field("StuntComplete_2X_Popup", StuntComplete_2X_Popup);
  r.field("Popup_error", Popup_error);
  r.field("Stunt_Fail", Stunt_Fail);
  r.field("Stunt_RevivePanel", Stunt_RevivePanel);
  r.field("Stunt_RevivePanel_error", Stunt_RevivePanel_error);
  r.field("Loading", Loading);
  r.field("loadingbar_img", loadingbar_img);
  r.field("loading_LevelNO", loading_LevelNO);
  r.field("lbl_Loading", lbl_Loading);
  r.field("BlackScreenAfterAd", BlackScreenAfterAd);
  r.field("TimerPanel", TimerPanel);
  r.field("AngleJumpPanel", AngleJumpPanel);
  r.field("wrongWay", wrongWay);
  r.field("FadeImage", FadeImage);
  r.field("Min", Min);
  r.field("Sec", Sec);
  r.field("CoinsTxt", CoinsTxt);
  r.field("LevelNoTxt", LevelNoTxt);
  r.field("Nos_Filler", Nos_Filler);
  r.field("Nos_Filler2", Nos_Filler2);
  r.field("Nos_btn", Nos_btn);
  r.field("Nos2_btn", Nos2_btn);
  r.field("DistanceFill", DistanceFill);
  r.field("DistanceValue", DistanceValue);
  r.field("HeightValue", HeightValue);
  r.field("AngleValue", AngleValue);
  r.field("GlblManger", GlblManger);
  r.field("selectionManager", selectionManager);
  r.field("UserData_SO", UserData_SO);
  r.action("StartGame", &GP_UIManager::StartGame);
  // The cast picks the overload without parameters; StopGame also has one that takes a distance.
  r.action("StopGame", static_cast<void (GP_UIManager::*)()>(&GP_UIManager::StopGame));
  r.action("PauseGame", &GP_UIManager::PauseGame);
  r.action("ResumeGame", &GP_UIManager::ResumeGame);
  r.action("ResumeGame_2", &GP_UIManager::ResumeGame_2);
  r.action("ShowCompleteUI", static_cast<void (GP_UIManager::*)()>(&GP_UIManager::ShowCompleteUI));
  r.action("ShowGameFailUI", &GP_UIManager::ShowGameFailUI);
  r.action("WatchRewarded_2X", &GP_UIManager::WatchRewarded_2X);
  r.action("WatchRewarded_2X_popUp", &GP_UIManager::WatchRewarded_2X_popUp);
  r.action("WatchRewarded_2X_Coins_CancelBtn", &GP_UIManager::WatchRewarded_2X_Coins_CancelBtn);
  r.action("WatchVideoToRevive", &GP_UIManager::WatchVideoToRevive);
  r.action("Revive_CancelBtn", &GP_UIManager::Revive_CancelBtn);
  r.action("ReviveThePlayer", &GP_UIManager::ReviveThePlayer);
  r.action("MainMenu", &GP_UIManager::MainMenu);
  r.action("Continue_LC", &GP_UIManager::Continue_LC);
  r.action("Restart", &GP_UIManager::Restart);
  r.action("Next_LC", &GP_UIManager::Next_LC);
}

void GP_UIManager::awake() { ClassInstance<GP_UIManager>::claim(*this); }
void GP_UIManager::onDestroy() { ClassInstance<GP_UIManager>::release(*this); }
// Each activation allows one payout again; ShowCompleteUI sets the flag.
void GP_UIManager::onEnable() { OnlyOnce = false; }

void GP_UIManager::start() {
  // Asks for the ad ahead of time, so that one can be ready when the double-coins or revive offer
  // comes up; one already held is kept.
  if (AdsManager* ads = AdsManager::Instance(world()); ads && !ads->rewardedInterstitialAd)
    ads->RequestAndLoadRewardedInterstitialAd();
  if (LevelNoTxt && GlblManger)
    LevelNoTxt->text = GlblManger->SelectedModeIndex == vantor::levelmanager::LevelManagerUI::kFreeModeIndex
                           ? std::string("FREE RIDE")  // the free map has no level number
                           : "LEVEL " + std::to_string(GlblManger->LevelNo);
  UpdateCoins();
}

// Escape (and the pad's Start, bound to it) pauses during play and resumes from the pause.
void GP_UIManager::update() {
  if (!world().system<Input>().wentDown(Key::Escape)) return;
  if (Pause && Pause->activeSelf()) ResumeGame();
  else if (canPause()) PauseGame();
}

// Only over the driving HUD: an end panel, the revive offer or a load under way has its own
// flow, which a pause would overwrite.
bool GP_UIManager::canPause() const {
  // A panel left unset counts as not showing, so without GamePlay there is no pausing at all,
  // while a missing end panel never blocks it.
  auto up = [](const Ref<GameObject>& panel) { return panel && panel->activeSelf(); };
  return up(GamePlay) && !up(Pause) && !up(StuntComplete) && !up(Stunt_Fail) && !up(Stunt_RevivePanel) &&
         !up(Loading);
}

void GP_UIManager::StartGame() {
  GameManager* gm = GameManager::Instance(world());
  if (gm) gm->IsGamePlayHalted = false;
  if (gm && gm->_camera_Parent) gm->_camera_Parent->StartGame();
  if (ActualGamePlayPanel) ActualGamePlayPanel->setActive(true);
}

void GP_UIManager::StartAccelerating() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm || !gm->vfx_obj) return;
  gm->vfx_obj->ToggleEngineSound(true);
  gm->vfx_obj->EnableStartSmoke();
}

void GP_UIManager::StopGame() {
  if (ActualGamePlayPanel) ActualGamePlayPanel->setActive(false);
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->Input) gm->Input->ResetInputs();
}

void GP_UIManager::StopGame(float distance) {
  StopGame();
  // Whole metres from here on, the fraction dropped: 123.9 becomes 123. Other modes end with the
  // plain stop.
  if (GlblManger && GlblManger->mode == GameModeType::Angle) ShowAngleResults(int(distance));
}

void GP_UIManager::ShowAngleResults(int JumpDistance) {
  GameManager* gm = GameManager::Instance(world());
  AngleDangleResults* results = gm ? gm->angleDangleResults.get() : nullptr;
  if (!results) return;
  // Activation comes first: the component's onEnable reads the table and zeroes its dist and lvl,
  // which would wipe out a landing passed in earlier.
  results->gameObject().setActive(true);
  results->ShowJumpLandingPanel(GlblManger ? GlblManger->LevelNo : 1, JumpDistance);
}

void GP_UIManager::PauseGame() {
  world().time().timeScale = 0.0f;
  hs::storage::flushSaves();  // the player may leave the game from here
  onDidPause.raise(true);
  if (Pause) Pause->setActive(true);
  if (GamePlay) GamePlay->setActive(false);
  // Read on the way out: choosing home from a pause shows a ready interstitial, choosing it after
  // a finished or failed level does not.
  setFlow(PanelFlow::Pause);
  ad_placements::ShowLargeBanner(world());
}

void GP_UIManager::ResumeGame() {
  world().time().timeScale = 1.0f;
  onDidPause.raise(false);
  if (Pause) Pause->setActive(false);
  if (GamePlay) GamePlay->setActive(true);
  if (AnalyicsManager* analytics = AnalyicsManager::Instance(world()))
    analytics->LogEventNoParam(analytics_events::kPauseResumed);
  ad_placements::ShowSmallBanner(world());
}

// Restarts the clock alone; the panels, the banner and the onDidPause listeners stay as the pause
// left them.
void GP_UIManager::ResumeGame_2() { world().time().timeScale = 1.0f; }

void GP_UIManager::ShowCompleteUI() {
  // Level numbers start at 1, the lookup at 0. With no level found the panel still comes up,
  // paying 0.
  const vantor::levelmanager::LevelBase* level =
      selectionManager && GlblManger ? selectionManager->GetlevelData(GlblManger->mode, GlblManger->LevelNo - 1)
                                     : nullptr;
  ShowCompleteUI(level ? level->GetLevelReward() : 0);
}

void GP_UIManager::ShowCompleteUI(int reward) {
  // Without this a second call would pay the reward again.
  if (OnlyOnce) return;
  OnlyOnce = true;
  if (StuntComplete) StuntComplete->setActive(true);
  setFlow(PanelFlow::LevelComplete);
  if (rewardAmountTxt) rewardAmountTxt->text = std::to_string(reward);
  AddCoins(reward);

  storage::PreferenceStore& prefs = storage::preferences(world());
  const bool firstStuntLevel = GlblManger && GlblManger->mode == GameModeType::Stunt && GlblManger->LevelNo == 1;
  // The popup shows once for each preference store, the flag going from 0 to 1 as it opens. It
  // takes the banner's place, and the banner follows on a granted reward or the cancel button.
  // With no popup set, the flag stays untouched and the banner shows at once.
  if (firstStuntLevel && prefs::StuntComplete_2X_Popup.read(prefs) == 0 && StuntComplete_2X_Popup) {
    StuntComplete_2X_Popup->setActive(true);
    prefs::StuntComplete_2X_Popup.write(prefs, 1);
  } else {
    ad_placements::ShowLargeBanner(world());
  }
}

void GP_UIManager::ShowGameFailUI() {
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->vfx_obj) gm->vfx_obj->ToggleEngineSound(false);
  if (Stunt_Fail) Stunt_Fail->setActive(true);
  setFlow(PanelFlow::LevelFailed);
  ad_placements::ShowLargeBanner(world());
}

void GP_UIManager::WatchRewarded_2X() { ad_placements::WatchRewardedAd(world(), RewardType::DoubleCoins); }

void GP_UIManager::WatchRewarded_2X_popUp() { offerRewardedInterstitial(RewardType::DoubleCoins, Popup_error.get()); }

// The offer's video, or its no-ad notice when none is loaded; a video on its way stops the
// offer's countdown.
void GP_UIManager::offerRewardedInterstitial(RewardType reward, GameObject* noAdNotice) {
  if (!ad_placements::WatchRewardedInterstitial(world(), reward)) return showNoAdNotice(noAdNotice);
  if (RespawnCounter* counter = RespawnCounter::instance(world())) counter->StopTimmer();
}

// Pays the amount the panel shows once more and shows the doubled amount, so a further grant
// doubles again.
void GP_UIManager::WatchRewarded_2X_Coins() {
  // Stays 0 if the label is missing or holds no number, and AddCoins then adds nothing.
  int shown = 0;
  if (rewardAmountTxt) {
    const std::string& text = rewardAmountTxt->text;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    // With 500 showing, this pays 500 and shows 1000; another grant pays 1000 and shows 2000. The
    // figure shown stays equal to what has been paid in all.
    rewardAmountTxt->text = std::to_string(shown * 2);
  }
  AddCoins(shown);
  if (StuntComplete_2X_Popup && StuntComplete_2X_Popup->activeSelf()) {
    StuntComplete_2X_Popup->setActive(false);
    ad_placements::ShowLargeBanner(world());
  }
}

// Brings up the banner that ShowCompleteUI held back for the popup.
void GP_UIManager::WatchRewarded_2X_Coins_CancelBtn() { ad_placements::ShowLargeBanner(world()); }

void GP_UIManager::WatchVideoToRevive() { offerRewardedInterstitial(RewardType::Revive, Stunt_RevivePanel_error.get()); }

void GP_UIManager::Revive_CancelBtn() {
  if (Stunt_RevivePanel) Stunt_RevivePanel->setActive(false);
  if (GameManager* gm = GameManager::Instance(world())) gm->FailGame();
}

void GP_UIManager::ReviveThePlayer() {
  if (WrongTurnAlert* alert = WrongTurnAlert::instance(world())) alert->RespawnCar();
}

void GP_UIManager::showNoAdNotice(GameObject* notice) {
  if (notice) notice->setActive(true);
  invoke("HideError", kNoAdNoticeSeconds, [this] { HideError(); });
}

// Hides both notices, so one timed call serves whichever offer raised it.
void GP_UIManager::HideError() {
  if (Popup_error) Popup_error->setActive(false);
  if (Stunt_RevivePanel_error) Stunt_RevivePanel_error->setActive(false);
}

void GP_UIManager::MainMenu() {
  if (leaving()) return;
  // A pause leaves timeScale at 0, and LoadingSequence has waits in game time, so without this it
  // would never get past them.
  world().time().timeScale = 1.0f;
  if (auto event = analytics_events::HomeChosen(flow()); event)
    if (AnalyicsManager* analytics = AnalyicsManager::Instance(world())) analytics->LogEventNoParam(*event);
  leave(ActiveScene::MainMenu, ButtonFlow::HomeBtn);
}

void GP_UIManager::Continue_LC() { MainMenu(); }

void GP_UIManager::Restart() {
  if (leaving()) return;
  world().time().timeScale = 1.0f;
  if (auto event = analytics_events::RestartChosen(flow()); event)
    if (AnalyicsManager* analytics = AnalyicsManager::Instance(world())) analytics->LogEventNoParam(*event);
  leave(ActiveScene::GamePlay, ButtonFlow::RestartBtn);
}

// The next level, or the menu after the mode's last one (the last the mode has a race for).
void GP_UIManager::Next_LC() {
  if (leaving()) return;
  GameManager* gm = GameManager::Instance(world());
  // LevelNo counts from 1, so with 10 levels level 9 leads to 10, and 10 goes to the menu. A
  // missing manager goes there too, as the next number or the count is then unknown.
  if (!GlblManger || !gm || GlblManger->LevelNo >= gm->levelCount()) {
    leave(ActiveScene::MainMenu, ButtonFlow::NextBtn);
    return;
  }
  world().time().timeScale = 1.0f;
  // Raised before leaving, since LoadingSequence prints this number on the loading panel.
  ++GlblManger->LevelNo;
  leave(ActiveScene::GamePlay, ButtonFlow::NextBtn);
  if (AnalyicsManager* analytics = AnalyicsManager::Instance(world()))
    analytics->LogEventNoParam(analytics_events::NextLevelChosen(GlblManger->mode));
}

// One way out per attempt: a second press while the level is being left does nothing.
bool GP_UIManager::leaving() const { return world().sequences().running(loading_); }

void GP_UIManager::leave(ActiveScene scene, ButtonFlow button) {
  // The flow is read here and passed by value, so the sequence works with the panel the player
  // left from even if PFlow changes during the waits.
  loading_ = startSequence(LoadingSequence(scene, flow(), button));
}

Sequence GP_UIManager::LoadingSequence(ActiveScene scene, PanelFlow panel, ButtonFlow button) {
  if (loading_LevelNO && GlblManger) loading_LevelNO->text = std::to_string(GlblManger->LevelNo);
  if (Loading) Loading->setActive(true);
  AdsManager* ads = AdsManager::Instance(world());
  // Read once, so the label and the ad branch below agree even if an ad finishes loading during
  // the frame between them.
  const bool adReady = ads && ads->IsInterstitialLoaded();
  if (lbl_Loading) lbl_Loading->text = adReady ? "Loading Ad..." : "Loading...";
  // Gives the loading panel a frame to appear before an ad or the scene load takes over.
  co_await wait::nextFrame();

  if (adReady) {
    GameManager* gm = GameManager::Instance(world());
    // A ready ad is shown on any restart, on home only from the pause, and on next only when the
    // level was completed and SkipRAce is set.
    const bool realCompletion = gm && gm->SkipRAce && panel == PanelFlow::LevelComplete;
    const bool show = button == ButtonFlow::RestartBtn || (button == ButtonFlow::NextBtn && realCompletion) ||
                      (button == ButtonFlow::HomeBtn && panel == PanelFlow::Pause);
    // The manager is looked up afresh, as the pointer taken before the frame's wait may no longer
    // be valid.
    if (show)
      if (AdsManager* stillThere = AdsManager::Instance(world())) stillThere->ShowInterstitial(0);
    if (BlackScreenAfterAd) BlackScreenAfterAd->setActive(true);
    if (lbl_Loading) lbl_Loading->text.clear();
    co_await wait::seconds(1.0);  // game time: held at 0 while the ad is up
  }

  asyncOpration = world().loadSceneAsync(int(scene));
  // Holds the new scene back until the bar has been seen full. Progress of 0.9 counts as loaded:
  // the bar jumps to 1, stands for 0.1 s, and only then is the switch allowed.
  asyncOpration->allowSceneActivation = false;
  while (!asyncOpration->isDone()) {
    const float progress = asyncOpration->progress();
    if (loadingbar_img) loadingbar_img->fillAmount = progress;
    // The second test makes this step run once; without it each later frame would wait another 0.1
    // s.
    if (progress >= 0.9f && !asyncOpration->allowSceneActivation) {
      if (loadingbar_img) loadingbar_img->fillAmount = 1.0f;
      co_await wait::seconds(0.1);
      asyncOpration->allowSceneActivation = true;
    }
    co_await wait::nextFrame();
  }
}

void GP_UIManager::AddCoins(int amount) {
  // Store first, then label: UpdateCoins reads the balance back from the user data instead of
  // adding to the number on screen.
  if (UserData_SO) UserData_SO->AddAmount(world(), amount);
  UpdateCoins();
}

void GP_UIManager::UpdateCoins() {
  if (!CoinsTxt || !UserData_SO) return;
  // If no data comes back the label keeps its last text.
  if (auto data = UserData_SO->GetUserData(world())) CoinsTxt->text = std::to_string(data->currency);
}

void GP_UIManager::setFlow(PanelFlow panel) {
  if (GlblManger) GlblManger->PFlow = panel;
}

// Nil when GlblManger is unset; setFlow then records nothing either.
PanelFlow GP_UIManager::flow() const { return GlblManger ? GlblManger->PFlow : PanelFlow::Nil; }

}  // namespace hs
