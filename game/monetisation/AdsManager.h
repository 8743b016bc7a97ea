#pragma once
// The one component through which the game shows advertisements. It survives scene loads; a
// later copy removes itself and does nothing else. At start it decides from the machine's
// memory whether ads run at all (and sets the quality class), then initialises the ad network
// once, a second into the run, when there is a network. Each format is loaded once and shown
// only when a caller asks and it is loaded; before a full-screen ad it raises an overlay that
// freezes game time and hides the banners, and lowers it again when the ad is gone.
//
// Threads: everything here runs on the main thread. The network reports on threads of its
// own; every listener only hands the event to the main thread (the network's
// run-on-main-thread facility), where it is handled at the start of the next frame.
//
// Overlays are counted: a second one raised while one is up neither saves the time scale
// again nor hides banners again, and the state found under the first is restored once the
// last is lowered. An overlay whose ad does not come on the screen within the settings'
// overlayTimeoutSeconds of real time is lowered anyway, so a stalled network cannot leave the
// game frozen; the manager then lets go of that ad, so that it cannot turn up later over the
// running game. Errors of the network are contained and never reach the player.
//
// Rewards: a rewarded ad the manager showed pays at most once, whatever the network reports:
// its first earned-reward report raises RewardReadyToClaim, which the next frame claims and
// pays half a second of game time later (so after the ad, game time being frozen under it),
// by the GlobalManager::RewardTypeIndex its caller wrote before asking for it. A report that
// comes after the ad closed is still paid within the settings' lateRewardSeconds; later, or
// for an ad it did not show, it is not. The rewarded operations and the app's lifecycle are
// in AdsManagerRewarded.cpp.

#include "engine/core/component.h"
#include "engine/device/mem_info.h"
#include "engine/device/network_reachability.h"
#include "engine/events/event.h"
#include "engine/services/ad_network_service.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::currency {
class UserDataJason_SO;
}

namespace hs {

namespace ui {
class Canvas;
class Text;
}  // namespace ui
class AdSettings;
class GlobalManager;

enum class BannerType { SmallBannerType = 0, LargeBannerType = 1 };

// What a rewarded ad pays, as the caller writes it to GlobalManager::RewardTypeIndex before the
// ad. Any number without a name here raises onAdSuccess, as AdSuccess does.
enum class RewardType {
  AdSuccess = 0,    // onAdSuccess: the callers that listen to it pay themselves
  FreeCoins = 1,    // 50 coins, through the coin store's coin event
  CarUnlock = 2,    // the car on show in the garage
  DoubleCoins = 3,  // the level result's coins once more
  Revive = 4,       // the player's car back on the track
};

class AdsManager : public Component {
  HS_COMPONENT(AdsManager)
 public:
  static AdsManager* Instance(World& world);
  static constexpr int kTargetFrameRate = 60;  // set for the app at start-up, frames per second

  // Content.
  Ref<AdSettings> settings;
  Ref<GlobalManager> _globalManager;
  Ref<ui::Canvas> LoadingADBG;       // raised before an interstitial or rewarded ad
  Ref<ui::Canvas> LoadingBlackADBG;  // raised before the app-open ad
  Ref<ui::Text> LoadingText;         // on the loading overlay
  Ref<vantor::currency::UserDataJason_SO> userDataJasonSystem;  // the coin store rewards pay into

  // Taken from the settings at start.
  bool isTestAds = false;
  bool IsOnlyBanners = false;
  std::string InterstitialID;
  std::string InterstitialStaticID;
  std::string AppOpenID;
  std::string SmallBannerID;
  std::string LargeBannerID;
  std::string AdmobRewardedID;
  std::string AdmobRewardedInterstitialID;

  bool isAdsDisabled = false;          // too little memory for ads on this machine
  bool AllPluginsInitialized = false;  // the network's initialisation has been started
  bool isRemoveAds = false;            // the player has removed ads
  bool IsBannerLoaded = false;         // the small banner has loaded at least once
  bool IsBannerShowing = false;
  bool IsLargeBannerLoaded = false;
  bool IsLargeBannerShowing = false;
  bool SmallBannerStatus = false;      // the small banner was showing when an overlay went up
  bool LargeBannerStatus = false;
  float LastTimeScale = 1.0f;          // the time scale found when the first overlay went up
  // Set when the player earned a reward not yet paid out.
  std::atomic<bool> RewardReadyToClaim{false};
  int memoryThreshHold = 400;          // MB of available memory at or below which it is low
  // Raised by the reward dispatch for RewardType::AdSuccess (and numbers without a name).
  Event<> onAdSuccess;

  // The network's objects, none until requested.
  std::shared_ptr<services::BannerView> bannerView;        // the small banner
  std::shared_ptr<services::BannerView> bannerView_Large;  // the large banner
  std::shared_ptr<services::FullScreenAd> interstitial;
  std::shared_ptr<services::FullScreenAd> interstitial_Static;  // the start-up interstitial
  std::shared_ptr<services::FullScreenAd> AppOpenAd;
  std::shared_ptr<services::FullScreenAd> rewardedAd1;
  std::shared_ptr<services::FullScreenAd> rewardedInterstitialAd;

  ~AdsManager() override;

  // Before the first frame. Until replaced: the simulated network of the settings, this
  // machine's memory report and network interfaces.
  void useService(std::shared_ptr<services::AdNetworkService> network) { network_ = std::move(network); }
  void useMemInfo(device::MemInfo memInfo) { memInfo_ = std::move(memInfo); }
  void useNetworkReachability(device::NetworkReachability reachability) { reachability_ = std::move(reachability); }

  // Banners.
  void ShowBanner(BannerType type);  // and hides the other one
  void HideBanners();
  void ShowAdmobBanner();
  void HideAdmobBanner();
  void ShowLargeAdmobBanner();
  void HideLargeAdmobBanner();
  void RequestBanner();

  // Interstitials.
  void RequestInterstitial();
  bool IsInterstitialLoaded() const;
  void ShowInterstitial(int type);  // behind the loading overlay; callers pass 0
  void showAdmobInterstitial();     // at once, without the overlay
  void RequestInterstitial_Static();
  bool IsInterstitialStaticReady() const;
  void Show_InterstitialStatic();

  // The app-open ad.
  void LoadAppOpenAd();
  bool IsAppOpenAdLoaded() const { return AppOpenAd && AppOpenAd->isLoaded(); }
  void ShowAppOpenAd();  // behind the black overlay

  // Rewarded formats: loading, guarded by the free memory. Ads removed do not refuse them.
  void RequestAdmobRewardedVideoAd_1();
  void RequestAndLoadRewardedInterstitialAd();
  // Whether the available memory is at or below `threshold` MB (-1: memoryThreshHold). When
  // the memory report does not say, memory is not low.
  bool isLowMemory(int threshold = -1) const;
  // Whether the format may be shown now; when it is not loaded, its loading starts.
  bool IsRewardedLoaded();
  bool IsRewardedStaticLoaded();
  // Behind the loading overlay: 0 or 1 the rewarded ad, 2 the rewarded interstitial, any other
  // nothing. Callers write GlobalManager::RewardTypeIndex and check the format first.
  void ShowRewardedAd(int type);
  void ShowRewardedInterstitialAd();  // at once, without the overlay

  // Reward hand-over: GetReward pays the rewards earned half a second of game time from now,
  // each by the RewardTypeIndex of when its ad was asked for.
  void GetReward();
  void DelayInReward();  // pays by GlobalManager::RewardTypeIndex as it is now

  // Hides the banners and refuses banners and interstitials for the rest of the run.
  void RemoveADS();

  void ToggleLoadingBG(bool flag);
  void ToggleLoadingBlackBG(bool flag);

  bool CheckInternet() const { return reachability_.reachable(); }
  void InitialieAdsIfNot();

  void reflect(Reflector& r) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

 private:
  enum class Overlay { Loading, Black };
  // A full-screen ad behind an overlay, from its show until it has left the screen.
  struct ShowWatch {
    std::shared_ptr<services::FullScreenAd> ad;  // kept alive while it may be on the screen
    bool opened = false;
    bool ended = false;
  };
  using FullScreenHandler = void (AdsManager::*)(const std::shared_ptr<services::FullScreenAd>&,
                                                 const services::AdEvent&);
  // A rewarded ad from its show until its reward is paid or can no longer come; it keeps the
  // ad, whose reports end with it.
  struct RewardWatch {
    std::shared_ptr<services::FullScreenAd> ad;
    int reward = 0;  // the RewardTypeIndex it pays
    bool earned = false;
    std::optional<double> closedAt;  // real time
  };

  void applyMemoryClass();
  void useTestUnitIds();
  Sequence InitialisationSequence();
  void AdsInitialized();

  std::shared_ptr<services::BannerView> makeBanner(const std::string& unitId, services::AdSize size,
                                                   services::BannerPosition position);
  void onBannerEvent(const std::shared_ptr<services::BannerView>& view, const services::AdEvent& event);
  bool bannersRefused() const { return isRemoveAds || isAdsDisabled; }
  void showBannerView(services::BannerView* view, bool loaded, bool& showing, services::BannerPosition position,
                      services::AdSize size);
  void hideBannerView(services::BannerView* view, bool loaded, bool& showing);

  bool fullScreenAllowed() const { return !IsOnlyBanners && !isRemoveAds && !isAdsDisabled; }
  std::shared_ptr<services::FullScreenAd> loadFullScreen(services::AdFormat format, const std::string& unitId,
                                                         FullScreenHandler handler);
  std::shared_ptr<services::FullScreenAd> presentIfLoaded(const std::shared_ptr<services::FullScreenAd>& ad,
                                                          std::string_view what);
  std::shared_ptr<services::FullScreenAd> PresentInterstitial();
  void onInterstitialEvent(const std::shared_ptr<services::FullScreenAd>& ad, const services::AdEvent& event);
  void onStaticInterstitialEvent(const std::shared_ptr<services::FullScreenAd>& ad, const services::AdEvent& event);
  void onAppOpenEvent(const std::shared_ptr<services::FullScreenAd>& ad, const services::AdEvent& event);
  void onRewardedEvent(const std::shared_ptr<services::FullScreenAd>& ad, const services::AdEvent& event);
  void onRewardedInterstitialEvent(const std::shared_ptr<services::FullScreenAd>& ad,
                                   const services::AdEvent& event);
  bool rewardedAllowed() const { return !IsOnlyBanners && !isAdsDisabled; }
  int chosenReward() const;
  std::shared_ptr<services::FullScreenAd> PresentRewardedAd(int reward);
  std::shared_ptr<services::FullScreenAd> PresentRewardedInterstitial(int reward);
  std::shared_ptr<services::FullScreenAd> watchReward(std::shared_ptr<services::FullScreenAd> shown, int reward);
  // True for the first earned-reward report of an ad shown here.
  bool noteRewardProgress(const std::shared_ptr<services::FullScreenAd>& ad, const services::AdEvent& event);
  void settleRewardWatches();
  void PayReward(int rewardType);

  // The listener that hands the ad's events to `handle` on the main thread.
  template <class Ad, class Handle> services::AdListener onMainThread(const std::shared_ptr<Ad>& ad, Handle handle);

  Sequence ShowBehindOverlay(Overlay overlay, std::function<std::shared_ptr<services::FullScreenAd>()> present);
  void noteShowProgress(const std::shared_ptr<services::FullScreenAd>& ad, const services::AdEvent& event);
  void dropLateAd(const std::shared_ptr<services::FullScreenAd>& ad);
  void setOverlay(Overlay overlay, bool up);
  void toggleOverlay(Overlay overlay, bool up);
  void freezeUnderOverlay();
  void thawFromOverlay();
  void lowerAllOverlays();
  void dropAds();

  std::shared_ptr<services::AdNetworkService> network_;
  device::MemInfo memInfo_;
  device::NetworkReachability reachability_;
  float overlayTimeoutSeconds_ = 10.0f;
  float lateRewardSeconds_ = 30.0f;
  int loadingRaises_ = 0;  // overlays raised and not yet lowered, per overlay
  int blackRaises_ = 0;
  int loadingShows_ = 0;   // of those, raised by a show still in progress, which lowers them
  int blackShows_ = 0;
  std::vector<std::shared_ptr<ShowWatch>> showWatches_;
  std::vector<RewardWatch> rewardWatches_;
  std::vector<int> earnedRewards_;  // earned, to be claimed: the reward of each
};

}  // namespace hs
