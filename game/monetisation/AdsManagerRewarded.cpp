// The ad manager's rewarded side: the rewarded ad and the rewarded interstitial under the
// free-memory check, the earned reward handed from the network to a frame and paid by its
// type, remove-ads, and what the manager does when the app resumes or quits. The rest of the
// manager is in AdsManager.cpp.

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "engine/storage/saved_preferences.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/monetisation/AnalyticsEvents.h"
#include "game/monetisation/RewardedCarUnlock.h"
#include "game/race/WrongTurnAlert.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "game/state/UserDataJason_SO.h"

#include <algorithm>
#include <utility>

namespace hs {

using services::AdEvent;
using services::AdEventKind;
using services::AdFormat;
using services::FullScreenAd;

namespace {

// Game seconds from the frame that claims a reward to its payment.
constexpr float kRewardDelaySeconds = 0.5f;
constexpr int kFreeCoins = 50;
constexpr std::string_view kLowMemoryLine = "Available Momory is below from threshold";

}  // namespace

// ---- loading ------------------------------------------------------------------------------

bool AdsManager::isLowMemory(int threshold) const {
  const int limit = threshold == -1 ? memoryThreshHold : threshold;
  const std::optional<int> available = memInfo_.availableMegabytes();
  return available && *available <= limit;
}

void AdsManager::RequestAdmobRewardedVideoAd_1() {
  if (isLowMemory()) {
    log::debug("{}", kLowMemoryLine);
    return;
  }
  if (rewardedAd1) return;
  rewardedAd1 = loadFullScreen(AdFormat::Rewarded, AdmobRewardedID, &AdsManager::onRewardedEvent);
}

void AdsManager::onRewardedEvent(const std::shared_ptr<FullScreenAd>& ad, const AdEvent& event) {
  noteRewardProgress(ad, event);
  switch (event.kind) {
    case AdEventKind::EarnedReward:
      if (ad == rewardedAd1) rewardedAd1.reset();
      break;
    case AdEventKind::FailedToLoad:
      // Dropped, so that the next ready check loads afresh: a kept object would block every
      // later request for the rest of the run.
      log::debug("ads: the rewarded ad failed to load: {}", event.message);
      if (ad == rewardedAd1) rewardedAd1.reset();
      break;
    case AdEventKind::Closed:
    case AdEventKind::FailedToShow:
      // Also after the reward dropped it: the next one loads whenever one is used up.
      if (ad == rewardedAd1) rewardedAd1.reset();
      RequestAdmobRewardedVideoAd_1();
      break;
    case AdEventKind::Loaded:
    case AdEventKind::Opened: break;
  }
}

void AdsManager::RequestAndLoadRewardedInterstitialAd() {
  if (isLowMemory()) {
    log::debug("{}", kLowMemoryLine);
    return;
  }
  if (rewardedInterstitialAd) return;
  rewardedInterstitialAd = loadFullScreen(AdFormat::RewardedInterstitial, AdmobRewardedInterstitialID,
                                          &AdsManager::onRewardedInterstitialEvent);
}

void AdsManager::onRewardedInterstitialEvent(const std::shared_ptr<FullScreenAd>& ad, const AdEvent& event) {
  // Before the check below: a reward may come after its ad was dismissed and let go.
  if (noteRewardProgress(ad, event)) log::debug("Rewarded Interstitial ad Showing ");
  if (ad != rewardedInterstitialAd) return;
  switch (event.kind) {
    case AdEventKind::Loaded: log::debug("Rewarded Interstitial ad loaded."); break;
    case AdEventKind::Opened: log::debug("Rewarded Interstitial ad presented."); break;
    case AdEventKind::EarnedReward: break;
    case AdEventKind::FailedToLoad:
      log::debug("Rewarded Interstitial ad load failed with error: {}", event.message);
      rewardedInterstitialAd.reset();
      break;
    case AdEventKind::Closed:
      log::debug("Rewarded Interstitial ad dismissed.");
      rewardedInterstitialAd.reset();
      break;
    case AdEventKind::FailedToShow:
      log::debug("Rewarded Interstitial ad failed to present with error: {}", event.message);
      rewardedInterstitialAd.reset();
      break;
  }
}

// ---- ready checks and shows ---------------------------------------------------------------

bool AdsManager::IsRewardedLoaded() {
  if (!rewardedAllowed()) return false;
  if (rewardedAd1 && rewardedAd1->isLoaded()) return true;
  RequestAdmobRewardedVideoAd_1();
  return false;
}

bool AdsManager::IsRewardedStaticLoaded() {
  if (!rewardedAllowed()) return false;
  if (rewardedInterstitialAd && rewardedInterstitialAd->isLoaded()) return true;
  RequestAndLoadRewardedInterstitialAd();
  return false;
}

// The reward is the one chosen when the ad was asked for: a caller asking for the next ad
// while a reward is still to be paid must not change what that one pays.
int AdsManager::chosenReward() const {
  return _globalManager ? _globalManager->RewardTypeIndex : int(RewardType::AdSuccess);
}

void AdsManager::ShowRewardedAd(int type) {
  const int reward = chosenReward();
  startSequence(ShowBehindOverlay(Overlay::Loading, [this, type, reward]() -> std::shared_ptr<FullScreenAd> {
    if (type == 0 || type == 1) return PresentRewardedAd(reward);
    if (type == 2 && rewardedAllowed() && rewardedInterstitialAd) return PresentRewardedInterstitial(reward);
    return nullptr;
  }));
}

void AdsManager::ShowRewardedInterstitialAd() { PresentRewardedInterstitial(chosenReward()); }

std::shared_ptr<FullScreenAd> AdsManager::PresentRewardedAd(int reward) {
  if (!rewardedAllowed()) return nullptr;
  if (std::shared_ptr<FullScreenAd> shown = presentIfLoaded(rewardedAd1, "rewarded show"))
    return watchReward(shown, reward);
  RequestAdmobRewardedVideoAd_1();
  return nullptr;
}

std::shared_ptr<FullScreenAd> AdsManager::PresentRewardedInterstitial(int reward) {
  std::shared_ptr<FullScreenAd> shown = presentIfLoaded(rewardedInterstitialAd, "rewarded interstitial show");
  if (!shown) log::debug("Rewarded Interstitial ad is not ready yet.");
  return watchReward(shown, reward);
}

// ---- the reward: from the network to a frame ----------------------------------------------

std::shared_ptr<FullScreenAd> AdsManager::watchReward(std::shared_ptr<FullScreenAd> shown, int reward) {
  if (shown)
    rewardWatches_.push_back(RewardWatch{.ad = shown, .reward = reward, .earned = false, .closedAt = std::nullopt});
  return shown;
}

bool AdsManager::noteRewardProgress(const std::shared_ptr<FullScreenAd>& ad, const AdEvent& event) {
  auto watch = std::find_if(rewardWatches_.begin(), rewardWatches_.end(),
                            [&](const RewardWatch& w) { return w.ad == ad; });
  if (watch == rewardWatches_.end()) return false;  // not shown here, or no longer waited for
  switch (event.kind) {
    case AdEventKind::EarnedReward:
      if (watch->earned) {
        log::debug("ads: the network reported a reward again for the same ad; it is paid once");
        return false;
      }
      watch->earned = true;
      earnedRewards_.push_back(watch->reward);
      RewardReadyToClaim = true;
      return true;
    case AdEventKind::Closed:
    case AdEventKind::FailedToShow:
      if (!watch->closedAt) watch->closedAt = world().time().unscaledTime;
      return false;
    default: return false;
  }
}

// A watch ends once its ad has closed and either paid or waited out the late reward; with it
// goes the ad, and so any report of it still to come.
void AdsManager::settleRewardWatches() {
  const double now = world().time().unscaledTime;
  std::erase_if(rewardWatches_, [&](const RewardWatch& w) {
    return w.closedAt && (w.earned || now - *w.closedAt >= lateRewardSeconds_);
  });
}

void AdsManager::update() {
  settleRewardWatches();
  if (RewardReadyToClaim.exchange(false)) GetReward();
}

void AdsManager::GetReward() {
  const std::vector<int> earned = std::exchange(earnedRewards_, {});
  // Raised from outside, for no ad shown here: the caller's choice of now.
  if (earned.empty()) invoke("DelayInReward", kRewardDelaySeconds, [this] { DelayInReward(); });
  for (int reward : earned) invoke("DelayInReward", kRewardDelaySeconds, [this, reward] { PayReward(reward); });
}

// ---- the reward: paid by its type ---------------------------------------------------------

// The index is not reset after payment: the next caller writes its own.
void AdsManager::DelayInReward() { PayReward(chosenReward()); }

// A receiver that is not there (the garage outside the menu, the HUD and the car outside a
// level) means the reward is not paid.
void AdsManager::PayReward(int rewardType) {
  switch (RewardType(rewardType)) {
    case RewardType::FreeCoins:
      if (userDataJasonSystem) userDataJasonSystem->CallBackAddCoinEvent(kFreeCoins);
      return;
    case RewardType::CarUnlock:
      if (RewardedCarUnlock* garage = world().findObjectOfType<RewardedCarUnlock>()) garage->PurchaseCar_Rewarded();
      return;
    case RewardType::DoubleCoins:
      if (GP_UIManager* hud = GP_UIManager::instance(world())) hud->WatchRewarded_2X_Coins();
      return;
    case RewardType::Revive:
      if (WrongTurnAlert* alert = WrongTurnAlert::instance(world())) alert->ReviveViaRewarded();
      // The revive offer comes again in this level: it needs a fresh ad, whether or not the
      // dismissal has let go of the one just shown.
      rewardedInterstitialAd.reset();
      RequestAndLoadRewardedInterstitialAd();
      return;
    case RewardType::AdSuccess: break;
  }
  onAdSuccess.raise();
}

void AdsManager::RemoveADS() {
  HideAdmobBanner();
  HideLargeAdmobBanner();
  isRemoveAds = true;  // after the hides, which it would refuse
}

// ---- the app's lifecycle ------------------------------------------------------------------

// A full-screen ad pauses the app on a phone; on the way back an overlay left up is taken
// down. One whose ad is still being shown stays: the show takes it down when its ad has gone
// (or given up), and lowering it now would run the game under the ad.
void AdsManager::onApplicationPause(bool paused) {
  if (paused || Instance(world()) != this) return;
  while (loadingRaises_ > loadingShows_) ToggleLoadingBG(false);
  while (blackRaises_ > blackShows_) ToggleLoadingBlackBG(false);
}

void AdsManager::onApplicationQuit() {
  if (Instance(world()) != this) return;
  storage::PreferenceStore& store = storage::preferences(world());
  if (prefs::SecondSessionAD.read(store) == 0) {
    prefs::SecondSessionAD.write(store, 1);
    store.save();
  }
  if (AnalyicsManager* analytics = AnalyicsManager::Instance(world()))
    analytics->LogEventNoParam(analytics_events::kDirectQuit);
}

}  // namespace hs
