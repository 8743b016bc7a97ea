/*
 * Drives the menu from the choice of a mode to the start of the gameplay scene. ModeCheck unlocks
 * the mode buttons; SelectMode opens a mode's list and has CheckLevelsStatus paint it and bring
 * its file up to date; SelectLevel stores the level in GlobalManager and moves on to the garage,
 * from where PlayGame runs the loading screen. completedLevels ties the list together: it is set
 * when a list is painted and decides which buttons SelectLevel accepts. On the side, WatchVideo
 * and GetReward count a rewarded video for a locked mode and run ModeCheck again.
 */
#include "game/state/LevelManagerUI.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/SMainMenuManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/state/GlobalManager.h"
#include "game/state/LevelDataJason.h"
#include "game/state/LevelSelectionManager.h"
#include "game/state/PreferenceKeys.h"

#include <algorithm>

namespace vantor::levelmanager {

HS_REGISTER_COMPONENT(LevelManagerUI);

namespace {
constexpr int kGameplayScene = int(hs::ActiveScene::GamePlay);
constexpr double kBeforeAdSeconds = 0.2;       // real time
constexpr double kAfterAdSeconds = 1.6;        // real time
constexpr float kActivationProgress = 0.9f;    // the load is ready to activate here
constexpr double kHoldAtFullSeconds = 0.5;     // game time, so it waits out an interstitial

bool tutorialDone(hs::World& world) { return hs::prefs::Tutorial.read(hs::storage::preferences(world)) != 0; }

void show(const hs::Ref<hs::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void UnlockMode::reflect(hs::Reflector& r) {
  r.field("modeType", modeType);
  r.field("ModeDataJason", ModeDataJason);
  r.field("RequiredLevel", RequiredLevel);
  r.field("RequiredVideos", RequiredVideos);
  r.field("UnlockInfo", UnlockInfo);
}

void Mode::reflect(hs::Reflector& r) {
  r.field("ModeTransform", ModeTransform);
  r.field("LockObj", LockObj);
  r.field("ModeDataJason", ModeDataJason);
  r.field("modeType", modeType);
  r.field("unlockMode", unlockMode);
  r.field("ModelevelPanel", ModelevelPanel);
}

void level::reflect(hs::Reflector& r) {
  r.field("levelTransform", levelTransform);
  r.field("levelImage", levelImage);
  r.field("flowLine", flowLine);
  r.field("LockIcon", LockIcon);
  r.field("nameTxt", nameTxt);
  r.field("objectiveTxt", objectiveTxt);
  r.field("rewardTxt", rewardTxt);
}

void AngleLevel::reflect(hs::Reflector& r) {
  r.field("levelTransform", levelTransform);
  r.field("levelImage", levelImage);
  r.field("DegreeIcon", DegreeIcon);
  r.field("LockIcon", LockIcon);
  r.field("AngleTxt", AngleTxt);
  r.field("flowLine", flowLine);
}

void LevelManagerUI::reflect(hs::Reflector& r) {
  r.field("menuManager", menuManager);
  r.field("GameModes", GameModes);
  r.field("levels", levels);
  r.field("angleLevels", angleLevels);
  r.field("normalColor", normalColor);
  r.field("completedColor", completedColor);
  r.field("currentLevelColor", currentLevelColor);
  r.field("AngleDangleNormalColor", AngleDangleNormalColor);
  r.field("DarkBlueColor", DarkBlueColor);
  r.field("globalManager", globalManager);
  r.field("selectionManager", selectionManager);
  r.field("LoadingPanel", LoadingPanel);
  r.field("loadingBar", loadingBar);
  r.field("LoadingTxtCounter", LoadingTxtCounter);
  r.field("LevelNoTxt", LevelNoTxt);
  r.field("Loadingbg", Loadingbg);
  r.field("Loadings", Loadings);
  r.field("UnlockModePopUp", UnlockModePopUp);
  r.field("UnlockInfo_Text", UnlockInfo_Text);
  r.action("SelectMode", &LevelManagerUI::SelectMode);
  r.action("SelectLevel", &LevelManagerUI::SelectLevel);
  r.action("OpenDirect", &LevelManagerUI::OpenDirect);
  r.action("OpenFreeMode", &LevelManagerUI::OpenFreeMode);
  r.action("PlayGame", &LevelManagerUI::PlayGame);
  r.action("PopTheUnlockModePanel", &LevelManagerUI::PopTheUnlockModePanel);
  r.action("WatchVideo", &LevelManagerUI::WatchVideo);
}

void LevelManagerUI::start() { modeCheck_ = startSequence(ModeCheck()); }

// The registered callback holds a raw pointer to this component, so it must be gone before the
// component is.
void LevelManagerUI::onDestroy() {
  if (rewardToken_ == 0) return;
  if (hs::AdsManager* ads = hs::AdsManager::Instance(world())) ads->onAdSuccess.remove(rewardToken_);
}

// Either rule alone opens the mode: the other mode's progress, or the videos watched for this one.
hs::Sequence LevelManagerUI::ModeCheck() {
  co_await hs::wait::nextFrame();
  const std::size_t count = GameModes.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Mode& mode = GameModes[i];
    std::optional<LevelManagerData> required, own;
    if (mode.unlockMode.ModeDataJason) required = mode.unlockMode.ModeDataJason->GetLevelsData(world());
    if (mode.ModeDataJason) own = mode.ModeDataJason->GetLevelsData(world());
    // RequiredLevel is compared with the other mode's highest open level, not with its finished
    // ones: a requirement of 5 is met once level 5 is open, that is, with 4 finished. A store that
    // is unset or unreadable counts as not met.
    const bool byProgress = required && required->LastCompletedLevel >= mode.unlockMode.RequiredLevel;
    // A RequiredVideos of 0 is met by a new file's 0 videos, so a mode meant to wait for progress
    // needs a number above 0 here.
    const bool byVideos = own && own->VideosWatched >= mode.unlockMode.RequiredVideos;
    const bool unlocked = byProgress || byVideos;
    if (mode.ModeTransform)
      if (auto* button = mode.ModeTransform->getComponent<hs::ui::Button>()) button->interactable = unlocked;
    // The lock is only ever hidden here, so the scene has to start with it showing on a locked
    // mode.
    if (unlocked) show(mode.LockObj, false);
    // One mode per frame spreads the file reads, up to two for each mode.
    co_await hs::wait::nextFrame();
  }
}

// The free mode has no level list to paint, so its mode and index are handed over right here; for
// the others CheckLevelsStatus does that.
void LevelManagerUI::SelectMode(int modeIndex) {
  if (modeIndex < 0 || modeIndex >= int(GameModes.size())) return;
  const Mode& mode = GameModes[modeIndex];
  currentmodeIndex = modeIndex;
  currentModeType = mode.modeType;
  mode.ModelevelPanel.invoke();
  if (modeIndex == kFreeModeIndex) {
    if (globalManager) {
      globalManager->mode = mode.modeType;
      globalManager->SelectedModeIndex = kFreeModeIndex;
    }
  } else {
    CheckLevelsStatus(modeIndex);
  }
  if (tutorialDone(world()))
    if (hs::AdsManager* ads = hs::AdsManager::Instance(world())) ads->ShowInterstitial(0);
}

// GetCompletedLevels gives the highest open level, counted from 1. One less is both the number of
// finished levels and the 0-based button of the current one: with level 4 open, completedLevels is
// 3, buttons 0 to 2 are finished, button 3 is current and the rest are locked.
void LevelManagerUI::CheckLevelsStatus(int modeIndex) {
  if (modeIndex < 0 || modeIndex >= int(GameModes.size()) || !globalManager) return;
  const Mode& mode = GameModes[modeIndex];
  const int n = int(levels.size());
  globalManager->mode = mode.modeType;
  globalManager->SelectedModeIndex = modeIndex;
  // Before the file is read: asking may fold an older build's progress into it.
  completedLevels = globalManager->GetCompletedLevels(world(), modeIndex) - 1;
  std::optional<LevelManagerData> record = mode.ModeDataJason ? mode.ModeDataJason->GetLevelsData(world()) : std::nullopt;
  for (int j = 0; j < n; ++j) {
    if (record) {
      // A file with fewer entries than the list has buttons is filled up, so 7 entries become 10
      // for 10 buttons.
      if (int(record->levels.size()) <= j) record->levels.resize(j + 1);
      // The flag is derived from the frontier again each time, which overrides whatever the file
      // said. The entry's stars are left alone.
      record->levels[j].levelCompleted = j < completedLevels;
      record->levels[j].levelNo = j + 1;
    }
    if (mode.modeType == hs::GameModeType::Angle) paintAngleLevel(j, j < completedLevels, isLevelOpen(j));
    else paintLevel(j, mode.modeType, j < completedLevels, isLevelOpen(j));
  }
  // Stars, LastCompletedLevel and VideosWatched go back as they were read. The record is read
  // after GetCompletedLevels, so this write cannot undo progress that call has just taken over.
  if (record) mode.ModeDataJason->PushDataToJson(world(), *record);
  if (mode.modeType == hs::GameModeType::Angle) {
    // The Angle list marks its last button when the frontier lies beyond it.
    const int current = std::min(completedLevels, n - 1);
    // With 12 levels finished and 10 buttons, button 9 is marked. An empty list makes current -1,
    // which the test rejects.
    if (current >= 0 && current < int(angleLevels.size())) {
      const AngleLevel& button = angleLevels[current];
      if (button.levelImage) button.levelImage->color = completedColor;
      if (button.AngleTxt) button.AngleTxt->color = DarkBlueColor;
      show(button.LockIcon, false);
      show(button.flowLine, true);
    }
    return;
  }
  // A frontier past the last button (an older build's progress) leaves every button finished.
  if (completedLevels < n) {
    // This has to follow the loop, where paintLevel gave the current button the plain colour and
    // hid its line because it is not finished.
    if (levels[completedLevels].levelImage) levels[completedLevels].levelImage->color = currentLevelColor;
    show(levels[completedLevels].flowLine, true);
  }
}

// The two flags give three looks: finished (completed colour and line), open but unfinished (plain
// colour, no lock) and locked. The caller keeps j inside levels.
void LevelManagerUI::paintLevel(int j, hs::GameModeType type, bool finished, bool open) {
  const level& button = levels[j];
  if (button.levelImage) button.levelImage->color = finished ? completedColor : normalColor;
  show(button.flowLine, finished);
  show(button.LockIcon, !open);
  if (button.levelTransform)
    if (auto* b = button.levelTransform->getComponent<hs::ui::Button>()) b->interactable = open;
  const LevelBase* about = selectionManager ? selectionManager->GetlevelData(type, j) : nullptr;
  // Without level data the texts are emptied, so a button does not keep the words of the mode
  // shown before.
  if (button.nameTxt) button.nameTxt->text = about ? about->LevelName : "";
  if (button.objectiveTxt) button.objectiveTxt->text = about ? about->levelObjective : "";
  if (button.rewardTxt) button.rewardTxt->text = about ? std::to_string(about->GetLevelReward()) : "";
}

// The colours work the other way round from paintLevel: a finished button takes the normal colour
// with a dark label, an unfinished one a dark button with a normal-coloured label.
void LevelManagerUI::paintAngleLevel(int j, bool finished, bool open) {
  if (j >= int(angleLevels.size())) return;
  const AngleLevel& button = angleLevels[j];
  if (button.levelImage) button.levelImage->color = finished ? normalColor : AngleDangleNormalColor;
  if (button.AngleTxt) button.AngleTxt->color = finished ? DarkBlueColor : normalColor;
  // The lock of the current level is hidden later, by CheckLevelsStatus.
  if (finished) show(button.LockIcon, false);
  show(button.flowLine, finished);
  if (button.levelTransform)
    if (auto* b = button.levelTransform->getComponent<hs::ui::Button>()) b->interactable = open;
}

// The check uses the completedLevels of the list painted last, so that list must belong to the
// mode being chosen. Button 3 becomes LevelNo 4, as GlobalManager counts from 1.
void LevelManagerUI::SelectLevel(int levelNo) {
  if (!isLevelOpen(levelNo) || !globalManager) return;
  globalManager->LevelNo = levelNo + 1;
  globalManager->PFlow = hs::PanelFlow::LevelSelection;
  if (menuManager) menuManager->OpenMainPanel(hs::SMainMenuManager::kGaragePanel);
}

// Goes to the garage with level 1 of whichever mode GlobalManager already holds.
void LevelManagerUI::OpenDirect() {
  if (!globalManager) return;
  globalManager->LevelNo = 1;
  globalManager->PFlow = hs::PanelFlow::LevelSelection;
  if (menuManager) menuManager->OpenMainPanel(hs::SMainMenuManager::kGaragePanel);
}

// Sets no mode or level: SelectMode has already stored the free mode's index, which also exempts
// it from PlayGame's level check.
void LevelManagerUI::OpenFreeMode() {
  if (menuManager) menuManager->OpenMainPanel(hs::SMainMenuManager::kGaragePanel);
}

void LevelManagerUI::PlayGame() {
  // A second press while the loading screen runs is ignored; otherwise the gameplay scene would be
  // loaded twice.
  if (!globalManager || world().sequences().running(loading_)) return;
  // Asked afresh: the garage's play button must not start a level the list would refuse.
  if (globalManager->SelectedModeIndex != kFreeModeIndex &&
      globalManager->LevelNo > globalManager->GetCompletedLevels(world(), globalManager->SelectedModeIndex)) {
    hs::log::warn("LevelManagerUI: level {} is not open; not starting it", globalManager->LevelNo);
    return;
  }
  loading_ = startSequence(LoadingSequence());
}

// Reads globalManager without a test because PlayGame, which starts it, has made one. Panels are
// locked first, so the menu cannot be changed under the loading screen.
hs::Sequence LevelManagerUI::LoadingSequence() {
  if (menuManager) menuManager->LockPanels();
  const int levelNo = globalManager->LevelNo;
  // Padded to two digits: level 7 shows as "07", level 10 as "10".
  if (LevelNoTxt) LevelNoTxt->text = levelNo >= 10 ? std::to_string(levelNo) : "0" + std::to_string(levelNo);
  if (loadingBar) loadingBar->fillAmount = 0.0f;
  if (LoadingTxtCounter) LoadingTxtCounter->text = "0";
  if (LoadingPanel) LoadingPanel->setEnabled(true);
  if (Loadingbg && !Loadings.empty())
    Loadingbg->sprite = Loadings[hs::presentationRandom().range(0, int(Loadings.size()))];
  if (hs::AdsManager* ads = hs::AdsManager::Instance(world())) ads->ShowBanner(hs::BannerType::LargeBannerType);
  co_await hs::wait::realSeconds(kBeforeAdSeconds);
  if (tutorialDone(world()))
    if (hs::AdsManager* ads = hs::AdsManager::Instance(world())) ads->ShowInterstitial(0);
  // The load itself begins only after both waits, about 1.8 real seconds in.
  co_await hs::wait::realSeconds(kAfterAdSeconds);

  asyncOperation = world().loadSceneAsync(kGameplayScene);
  // Holds the new scene back once it is loaded, so the full bar can be seen before the switch
  // below lets it in.
  asyncOperation->allowSceneActivation = false;
  while (!asyncOperation->isDone()) {
    // Rescaled so that the point of activation reads as full: a raw 0.6 gives 0.667 and the text
    // "66". The cap keeps a raw value of 1.0 from showing 111.
    const float progress = std::min(asyncOperation->progress() / kActivationProgress, 1.0f);
    if (LoadingTxtCounter) LoadingTxtCounter->text = std::to_string(int(progress * 100.0f));
    if (loadingBar) loadingBar->fillAmount = progress;
    // The second test makes the hold happen once; after that the loop just waits for the
    // activation to finish.
    if (asyncOperation->progress() >= kActivationProgress && !asyncOperation->allowSceneActivation) {
      if (LoadingTxtCounter) LoadingTxtCounter->text = "100";
      co_await hs::wait::seconds(kHoldAtFullSeconds);
      asyncOperation->allowSceneActivation = true;
    }
    co_await hs::wait::nextFrame();
  }
}

// Remembers the mode as well as showing its text, because GetReward later credits the video to
// modeIndexToUnlock.
void LevelManagerUI::PopTheUnlockModePanel(int modeIndex) {
  if (modeIndex < 0 || modeIndex >= int(GameModes.size())) return;
  modeIndexToUnlock = modeIndex;
  if (UnlockInfo_Text) UnlockInfo_Text->text = GameModes[modeIndex].unlockMode.UnlockInfo;
  show(UnlockModePopUp, true);
}

void LevelManagerUI::WatchVideo() {
  hs::AdsManager* ads = hs::AdsManager::Instance(world());
  if (!ads || !ads->IsRewardedLoaded()) return;
  // Set before the ad is shown, so the reward type is in place when the ad pays out.
  if (globalManager) globalManager->RewardTypeIndex = int(hs::RewardType::AdSuccess);
  // One registration at a time: a video closed without reward leaves it waiting for the next.
  if (rewardToken_ == 0) rewardToken_ = ads->onAdSuccess.add([this] { GetReward(); });
  ads->ShowRewardedAd(0);
}

// Runs when a rewarded ad succeeds. The registration is dropped and the token zeroed first, so one
// watched video counts once and the next WatchVideo can register again.
void LevelManagerUI::GetReward() {
  if (hs::AdsManager* ads = hs::AdsManager::Instance(world()); ads && rewardToken_ != 0)
    ads->onAdSuccess.remove(rewardToken_);
  rewardToken_ = 0;
  // Must come before ModeCheck restarts, which reads the count from the file: with 3 videos
  // required and 2 stored, this write makes it 3 and the new pass opens the mode.
  if (modeIndexToUnlock >= 0 && modeIndexToUnlock < int(GameModes.size()))
    if (LevelDataJason* store = GameModes[modeIndexToUnlock].ModeDataJason.get()) store->VideoWatched(world());
  show(UnlockModePopUp, false);
  // Ends a pass that may still be stepping through the modes, so two never run side by side.
  stopSequence(modeCheck_);
  modeCheck_ = startSequence(ModeCheck());
}

}  // namespace vantor::levelmanager
