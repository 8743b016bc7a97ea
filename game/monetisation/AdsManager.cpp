/*
 * Loads, shows and lets go of the ads through a replaceable network service. awake claims the
 * single instance, start copies the settings and picks the network, and a delayed sequence
 * initialises it and requests the first ads. Each format has a slot, a shared pointer that is
 * filled by a request and cleared to let the ad go. Events reach the handlers through
 * onMainThread, and a handler ignores an ad that is no longer in its slot. Shows behind an overlay
 * run as sequences: ShowBehindOverlay raises a counted overlay, calls the format's present
 * function and polls a ShowWatch, which noteShowProgress updates.
 */
#include "game/monetisation/AdsManager.h"

#include "engine/content/reflect.h"
#include "engine/core/class_instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/sequence/wait.h"
#include "engine/services/contained_call.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/simulated_ad_display.h"
#include "engine/services/simulated_ad_network.h"
#include "engine/services/simulated_service_clock.h"
#include "engine/storage/preferences.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/monetisation/AdSettings.h"
#include "game/monetisation/BannerHolder.h"
#include "game/state/DeviceQuality.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "game/state/UserDataJason_SO.h"

namespace hs {

HS_REGISTER_COMPONENT(AdsManager);

using services::AdEvent;
using services::AdEventKind;
using services::AdFormat;
using services::BannerPosition;
using services::FullScreenAd;

namespace {

// Below this much system memory the machine gets no ads.
constexpr int kMinimumAdMemoryMB = 1600;
// Real seconds the overlay is up before a full-screen ad is shown.
constexpr double kOverlayLeadSeconds = 1.0;
constexpr std::string_view kLoadingAdLabel = "LOADING AD....";
constexpr std::string_view kLoadingLabel = "LOADING....";

// The result matters to presentIfLoaded, which takes false to mean that the show did not go
// through.
template <class Call> bool contained(std::string_view what, Call&& call) {
  return services::contained("ads", what, std::forward<Call>(call));
}

}  // namespace

AdsManager* AdsManager::Instance(World& world) { return ClassInstance<AdsManager>::get(world); }

AdsManager::~AdsManager() { dropAds(); }  // the ads before the network that made them

void AdsManager::reflect(Reflector& r) {
  r.field("settings", settings);
  r.field("_globalManager", _globalManager);
  r.field("LoadingADBG", LoadingADBG);
  r.field("LoadingBlackADBG", LoadingBlackADBG);
  r.field("LoadingText", LoadingText);
  r.field("userDataJasonSystem", userDataJasonSystem);
  r.field("memoryThreshHold", memoryThreshHold);
}

// ---- start-up -----------------------------------------------------------------------------

void AdsManager::awake() {
  // A copy brought by a later scene must not touch the shared state: on the first run it would
  // clear IsFirstSession (the key exists by then), and it would reset the panel flow the
  // scenes hand each other.
  if (!ClassInstance<AdsManager>::claim(*this)) {
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
  if (!_globalManager) log::error("AdsManager: no _globalManager is set");

  storage::PreferenceStore& store = storage::preferences(world());
  bool firstSession = false;
  if (!prefs::RemoveAds.exists(store)) {  // the first run of the game on this machine
    // The key itself marks the first run, so writing 0 here makes later runs read as not the
    // first.
    prefs::RemoveAds.write(store, 0);
    firstSession = true;
  }
  store.save();
  isRemoveAds = prefs::RemoveAds.read(store) == 1;
  if (_globalManager) {
    _globalManager->IsFirstSession = firstSession;
    _globalManager->PFlow = PanelFlow::Nil;
  }
}

void AdsManager::start() {
  if (Instance(world()) != this) return;  // a copy on its way out
  // Cleared before applyMemoryClass, which may set it again; in the other order a machine with too
  // little memory would get ads.
  isAdsDisabled = false;
  Application& app = world().system<Application>();
  app.setTargetFrameRate(kTargetFrameRate);
  applyMemoryClass();
  app.setScreenNeverSleeps(true);
  if (LoadingADBG) LoadingADBG->setEnabled(false);
  if (LoadingBlackADBG) LoadingBlackADBG->setEnabled(false);
  AllPluginsInitialized = false;

  if (!settings) {
    log::error("AdsManager: no ad settings are set; no ads in this run");
    isAdsDisabled = true;
    return;
  }
  isTestAds = settings->isTestAds;
  IsOnlyBanners = settings->IsOnlyBanners;
  InterstitialID = settings->InterstitialID;
  InterstitialStaticID = settings->InterstitialStaticID;
  AppOpenID = settings->AppOpenID;
  SmallBannerID = settings->SmallBannerID;
  LargeBannerID = settings->LargeBannerID;
  AdmobRewardedID = settings->AdmobRewardedID;
  AdmobRewardedInterstitialID = settings->AdmobRewardedInterstitialID;
  overlayTimeoutSeconds_ = settings->overlayTimeoutSeconds;
  lateRewardSeconds_ = settings->lateRewardSeconds;
  // Has to follow the copies above, since it overwrites the publisher's ids just taken over.
  if (isTestAds) useTestUnitIds();

  // A network handed in through useService before this point is kept; the simulated one is built
  // only when there is none.
  if (!network_)
    network_ = std::make_shared<services::SimulatedAdNetwork>(
        settings->simulation, world().system<services::SimulatedAdDisplay>(),
        world().system<services::SimulatedServiceClock>(), world().system<services::MainThreadDispatcher>().poster());
  startSequence(InitialisationSequence());
}

void AdsManager::applyMemoryClass() {
  // Unknown memory (the reader logged why) counts as enough.
  const std::optional<int> megabytes = memInfo_.totalMegabytes();
  // A machine reporting 1599 MB gets no ads and one reporting 1600 MB does. The device quality is
  // applied in both cases.
  if (megabytes && *megabytes < kMinimumAdMemoryMB) isAdsDisabled = true;
  ApplyDeviceQuality(world(), _globalManager.get(), memInfo_);
}

void AdsManager::useTestUnitIds() {
  InterstitialID = InterstitialStaticID = settings->testInterstitialID;
  SmallBannerID = LargeBannerID = settings->testBannerID;
  AdmobRewardedID = AdmobRewardedInterstitialID = settings->testRewardedID;
}

Sequence AdsManager::InitialisationSequence() {
  co_await wait::seconds(1.0);
  InitialieAdsIfNot();
}

void AdsManager::InitialieAdsIfNot() {
  // No retry: a run that starts without a network shows no ads unless a caller asks again.
  if (!network_ || !CheckInternet() || AllPluginsInitialized || isAdsDisabled) return;
  // Set before the call rather than in its callback, so that a second caller during the
  // initialisation returns above and the network is not initialised twice.
  AllPluginsInitialized = true;
  contained("initialisation", [&] {
    // The callback holds a Ref instead of this, because the manager may be destroyed before the
    // network answers.
    network_->initialize([self = Ref<AdsManager>(this), network = network_.get()] {
      network->runOnMainThread([self] {
        if (AdsManager* ads = self.get()) ads->AdsInitialized();
      });
    });
  });
}

void AdsManager::AdsInitialized() {
  // Normally banners, both interstitials and the rewarded ad are requested, and the app-open ad
  // only in the first session. With only banners set nothing but the banners is loaded, and with
  // ads removed nothing but the rewarded ad. If both hold, nothing is loaded.
  if (!isRemoveAds) {
    RequestBanner();
    if (IsOnlyBanners) return;
    RequestInterstitial_Static();
    RequestInterstitial();
    if (_globalManager && _globalManager->IsFirstSession) LoadAppOpenAd();
  }
  if (!IsOnlyBanners) RequestAdmobRewardedVideoAd_1();  // even with ads removed
}

// ---- main-thread hand-over ----------------------------------------------------------------

// The network calls listeners only while it lives, so the raw pointer to it stays good; the
// manager and the ad may be gone by the time the main thread gets there, so they are checked.
template <class Ad, class Handle>
services::AdListener AdsManager::onMainThread(const std::shared_ptr<Ad>& ad, Handle handle) {
  // The listener is handed to the ad itself, so a shared pointer in it would let the ad keep
  // itself alive. With the weak one, clearing the last outside reference both frees the ad and
  // silences reports still queued for it.
  return [self = Ref<AdsManager>(this), weak = std::weak_ptr<Ad>(ad), network = network_.get(),
          handle](const AdEvent& event) {
    network->runOnMainThread([self, weak, handle, event] {
      AdsManager* ads = self.get();
      std::shared_ptr<Ad> ad = weak.lock();
      if (ads && ad) handle(*ads, ad, event);
    });
  };
}

// ---- banners ------------------------------------------------------------------------------

std::shared_ptr<services::BannerView> AdsManager::makeBanner(const std::string& unitId, services::AdSize size,
                                                             BannerPosition position) {
  // Stays null when the creation fails, so callers must check the view before they use it.
  std::shared_ptr<services::BannerView> view;
  contained("banner creation", [&] {
    view = network_->createBanner(unitId, size, position);
    view->setListener(onMainThread(view, [](AdsManager& ads, const auto& v, const AdEvent& e) { ads.onBannerEvent(v, e); }));
  });
  return view;
}

void AdsManager::RequestBanner() {
  if (!network_) return;
  bannerView = makeBanner(SmallBannerID, services::kSmartBanner, BannerPosition::Bottom);
  bannerView_Large = makeBanner(LargeBannerID, services::kMediumRectangle, BannerPosition::TopRight);
  for (const auto& view : {bannerView, bannerView_Large})
    if (view) contained("banner load", [&] { view->load(); });
}

void AdsManager::onBannerEvent(const std::shared_ptr<services::BannerView>& view, const AdEvent& event) {
  if (event.kind != AdEventKind::Loaded) {
    if (event.kind == AdEventKind::FailedToLoad) log::debug("ads: a banner failed to load: {}", event.message);
    return;
  }
  // The view's identity decides which flag it sets. Only the first load hides the view; a later
  // load report for the same view leaves it as it is, so a banner already on the screen is not
  // taken down.
  bool* loaded = view == bannerView ? &IsBannerLoaded : view == bannerView_Large ? &IsLargeBannerLoaded : nullptr;
  if (!loaded) return;  // a view a later RequestBanner replaced
  // A view shows itself when it loads: only a show request may bring it up the first time.
  if (!*loaded) contained("banner hide", [&] { view->hide(); });
  *loaded = true;
}

void AdsManager::showBannerView(services::BannerView* view, bool loaded, bool& showing, BannerPosition position,
                                services::AdSize size) {
  // A request that comes too early is not remembered: a banner that loads afterwards stays hidden
  // until somebody asks again.
  if (bannersRefused() || !loaded || !view) return;
  contained("banner show", [&] { view->show(); });
  showing = true;
  if (BannerHolder* holder = BannerHolder::Instance(world())) holder->ShowBlackBg(view, position, size);
}

void AdsManager::hideBannerView(services::BannerView* view, bool loaded, bool& showing) {
  // Once banners are refused a hide does nothing either. Code that sets isRemoveAds or
  // isAdsDisabled during a run must therefore hide the banners first.
  if (bannersRefused() || !loaded || !view) return;
  contained("banner hide", [&] { view->hide(); });
  if (BannerHolder* holder = BannerHolder::Instance(world())) holder->showBG = false;
  showing = false;
}

void AdsManager::ShowAdmobBanner() {
  showBannerView(bannerView.get(), IsBannerLoaded, IsBannerShowing, BannerPosition::Bottom, services::kSmartBanner);
}

void AdsManager::HideAdmobBanner() { hideBannerView(bannerView.get(), IsBannerLoaded, IsBannerShowing); }

void AdsManager::ShowLargeAdmobBanner() {
  showBannerView(bannerView_Large.get(), IsLargeBannerLoaded, IsLargeBannerShowing, BannerPosition::TopRight,
                 services::kMediumRectangle);
}

void AdsManager::HideLargeAdmobBanner() {
  hideBannerView(bannerView_Large.get(), IsLargeBannerLoaded, IsLargeBannerShowing);
}

void AdsManager::ShowBanner(BannerType type) {
  // The other banner is hidden before the new one is shown, because a hide sets showBG to false on
  // the holder both banners share; done afterwards it would act on the new banner's background.
  if (type == BannerType::LargeBannerType) {
    if (IsBannerShowing) HideAdmobBanner();
    ShowLargeAdmobBanner();
  } else {
    if (IsLargeBannerShowing) HideLargeAdmobBanner();
    ShowAdmobBanner();
  }
}

void AdsManager::HideBanners() {
  if (IsLargeBannerShowing) HideLargeAdmobBanner();
  if (IsBannerShowing) HideAdmobBanner();
}

// ---- full-screen formats ------------------------------------------------------------------

std::shared_ptr<FullScreenAd> AdsManager::loadFullScreen(AdFormat format, const std::string& unitId,
                                                        FullScreenHandler handler) {
  // Null comes back when there is no network or the ad could not be created, and the slot then
  // stays free for a later request.
  if (!network_) return nullptr;
  std::shared_ptr<FullScreenAd> ad;
  contained("full-screen ad load", [&] {
    ad = network_->createFullScreenAd(format, unitId);
    // Events update the overlay's watch before the format's own handler runs, so the handlers need
    // to know nothing of overlays.
    ad->setListener(onMainThread(ad, [handler](AdsManager& ads, const auto& a, const AdEvent& e) {
      ads.noteShowProgress(a, e);
      (ads.*handler)(a, e);
    }));
    ad->load();
  });
  return ad;
}

std::shared_ptr<FullScreenAd> AdsManager::presentIfLoaded(const std::shared_ptr<FullScreenAd>& ad,
                                                         std::string_view what) {
  // Null means that no ad is coming, either because none was loaded or because the show call
  // failed. ShowBehindOverlay then lowers its overlay without waiting.
  if (!ad || !ad->isLoaded()) return nullptr;
  return contained(what, [&] { ad->show(); }) ? ad : nullptr;
}

void AdsManager::RequestInterstitial() {
  // A filled slot makes this do nothing, so it may be called at any time; to load another ad the
  // slot must be cleared first.
  if (interstitial) return;
  interstitial = loadFullScreen(AdFormat::Interstitial, InterstitialID, &AdsManager::onInterstitialEvent);
}

void AdsManager::onInterstitialEvent(const std::shared_ptr<FullScreenAd>& ad, const AdEvent& event) {
  // A report from an ad that dropLateAd has already let go must not clear its replacement.
  if (ad != interstitial) return;
  // A failed show uses the ad up as a close does; either way the next one starts loading.
  if (event.kind == AdEventKind::Closed || event.kind == AdEventKind::FailedToShow) {
    // The reset has to come first, as RequestInterstitial returns at once while the slot is
    // filled.
    interstitial.reset();
    RequestInterstitial();
  }
}

bool AdsManager::IsInterstitialLoaded() const {
  return AllPluginsInitialized && fullScreenAllowed() && interstitial && interstitial->isLoaded();
}

std::shared_ptr<FullScreenAd> AdsManager::PresentInterstitial() {
  // Checked again although ShowInterstitial did so: the overlay's lead second lies between the
  // two, and ads may have been removed in it.
  if (!fullScreenAllowed()) return nullptr;
  if (std::shared_ptr<FullScreenAd> shown = presentIfLoaded(interstitial, "interstitial show")) return shown;
  RequestInterstitial();
  return nullptr;
}

void AdsManager::ShowInterstitial(int type) {
  if (!IsInterstitialLoaded()) return;
  // The function passed here runs only after the overlay's lead time. A type other than 0 or 1
  // brings up the overlay for that time and shows no ad.
  startSequence(ShowBehindOverlay(Overlay::Loading, [this, type] {
    return type == 0 || type == 1 ? PresentInterstitial() : nullptr;
  }));
}

void AdsManager::showAdmobInterstitial() {
  // This path has no ShowWatch, so game time runs on and no timeout applies to the ad.
  if (fullScreenAllowed() && CheckInternet()) presentIfLoaded(interstitial, "interstitial show");
}

void AdsManager::RequestInterstitial_Static() {
  if (interstitial_Static) return;
  interstitial_Static =
      loadFullScreen(AdFormat::Interstitial, InterstitialStaticID, &AdsManager::onStaticInterstitialEvent);
}

void AdsManager::onStaticInterstitialEvent(const std::shared_ptr<FullScreenAd>& ad, const AdEvent& event) {
  // Loaded again only when a caller asks.
  if (ad == interstitial_Static && (event.kind == AdEventKind::Closed || event.kind == AdEventKind::FailedToShow))
    interstitial_Static.reset();
}

bool AdsManager::IsInterstitialStaticReady() const {
  return AllPluginsInitialized && fullScreenAllowed() && interstitial_Static && interstitial_Static->isLoaded();
}

void AdsManager::Show_InterstitialStatic() {
  // Nothing is checked before the overlay goes up, so callers ask IsInterstitialStaticReady first;
  // otherwise the game freezes for the lead second with no ad to follow.
  startSequence(ShowBehindOverlay(Overlay::Loading, [this]() -> std::shared_ptr<FullScreenAd> {
    if (!fullScreenAllowed()) return nullptr;
    return presentIfLoaded(interstitial_Static, "start-up interstitial show");
  }));
}

void AdsManager::LoadAppOpenAd() {
  if (AppOpenAd) return;  // one at a time: loading or loaded
  AppOpenAd = loadFullScreen(AdFormat::AppOpen, AppOpenID, &AdsManager::onAppOpenEvent);
}

void AdsManager::onAppOpenEvent(const std::shared_ptr<FullScreenAd>& ad, const AdEvent& event) {
  // A failed load frees the slot so that LoadAppOpenAd can try again. The end of a show needs no
  // case here, because ShowAppOpenAd arranges for the slot to be emptied.
  if (ad == AppOpenAd && event.kind == AdEventKind::FailedToLoad) AppOpenAd.reset();
}

void AdsManager::ShowAppOpenAd() {
  if (!IsAppOpenAdLoaded()) return;
  startSequence(ShowBehindOverlay(Overlay::Black, [this] {
    std::shared_ptr<FullScreenAd> shown = presentIfLoaded(AppOpenAd, "app-open show");
    // The slot is emptied whether or not the show went through, so a loaded ad gets one attempt.
    // An ad that is on the screen lives on through the returned pointer, which ShowBehindOverlay
    // keeps in its ShowWatch.
    network_->runOnMainThread([self = Ref<AdsManager>(this)] {
      if (AdsManager* ads = self.get()) ads->AppOpenAd.reset();
    });
    return shown;
  }));
}

// ---- overlays -----------------------------------------------------------------------------

Sequence AdsManager::ShowBehindOverlay(Overlay overlay, std::function<std::shared_ptr<FullScreenAd>()> present) {
  // The overlay goes up before the first wait, and that freezes game time. The waits in this
  // sequence must therefore count real time, or they would not end.
  setOverlay(overlay, true);
  int& shows = overlay == Overlay::Loading ? loadingShows_ : blackShows_;
  ++shows;
  co_await wait::realSeconds(kOverlayLeadSeconds);
  if (std::shared_ptr<FullScreenAd> shown = present()) {
    // Registering the watch after the show loses no report: listeners only queue their events for
    // the main thread, which handles them at the start of a later frame.
    auto watch = std::make_shared<ShowWatch>(ShowWatch{shown});
    showWatches_.push_back(watch);
    // The timeout counts from the show, not from the raising of the overlay. With 10 seconds set,
    // an ad that never opens holds the game for about 11. Once it has opened there is no limit,
    // however long the player watches.
    const double giveUpAt = world().time().unscaledTime + overlayTimeoutSeconds_;
    Wait settled = wait::until([this, watch, giveUpAt] {  // named: see wait::until
      return watch->ended || (!watch->opened && world().time().unscaledTime >= giveUpAt);
    });
    co_await std::move(settled);
    std::erase(showWatches_, watch);
    // Not ended here means the wait ran out before the ad opened.
    if (!watch->ended) {
      log::warn("ads: a full-screen ad did not come on the screen; the game goes on without it");
      dropLateAd(shown);
    }
  }
  // Each run lowers the overlay once for the one time it raised it. A run stopped midway does not
  // get here, and lowerAllOverlays makes up for it.
  --shows;
  setOverlay(overlay, false);
}

// An ad that turns up after its overlay has given up would cover a running game: let go of it,
// so the network drops it; an interstitial or a rewarded ad is replaced at once, as after a
// close.
void AdsManager::dropLateAd(const std::shared_ptr<FullScreenAd>& ad) {
  // Noted before the loop, since afterwards the slots no longer tell which format this was. The
  // argument must be the caller's own pointer and not a reference to a slot, because the reset
  // would then clear it halfway through the loop.
  const bool wasInterstitial = ad == interstitial;
  const bool wasRewarded = ad == rewardedAd1;
  for (std::shared_ptr<FullScreenAd>* held :
       {&interstitial, &interstitial_Static, &AppOpenAd, &rewardedAd1, &rewardedInterstitialAd})
    if (*held == ad) held->reset();
  // A reward watch keeps its ad alive too, so it has to go before the network can drop the ad. The
  // last references end with the show sequence that called this.
  std::erase_if(rewardWatches_, [&](const RewardWatch& watch) { return watch.ad == ad; });
  // Comes after the resets, because a request does nothing while its slot is filled.
  if (wasInterstitial) RequestInterstitial();
  if (wasRewarded) RequestAdmobRewardedVideoAd_1();
}

void AdsManager::noteShowProgress(const std::shared_ptr<FullScreenAd>& ad, const AdEvent& event) {
  // Only flags are set here; the waiting show sequence polls them and removes its own watch, so
  // the list does not change during this loop.
  for (const std::shared_ptr<ShowWatch>& watch : showWatches_) {
    if (watch->ad != ad) continue;
    if (event.kind == AdEventKind::Opened) watch->opened = true;
    if (event.kind == AdEventKind::Closed || event.kind == AdEventKind::FailedToShow) watch->ended = true;
  }
}

void AdsManager::setOverlay(Overlay overlay, bool up) {
  if (overlay == Overlay::Loading) ToggleLoadingBG(up);
  else ToggleLoadingBlackBG(up);
}

void AdsManager::ToggleLoadingBG(bool flag) {
  if (LoadingText) LoadingText->text = flag ? kLoadingAdLabel : kLoadingLabel;
  toggleOverlay(Overlay::Loading, flag);
}

void AdsManager::ToggleLoadingBlackBG(bool flag) { toggleOverlay(Overlay::Black, flag); }

// The freeze belongs to both overlays together and the canvas to each one. Raising Loading freezes
// the game; raising Black on top makes the counts 1 and 1 and freezes nothing anew. Lowering
// Loading hides its canvas, and only lowering Black, which brings the sum to 0, restores the game.
void AdsManager::toggleOverlay(Overlay overlay, bool up) {
  int& raises = overlay == Overlay::Loading ? loadingRaises_ : blackRaises_;
  // Keeps the count from going negative when a caller lowers an overlay that is not up; the next
  // raise would otherwise leave the canvas off.
  if (!up && raises == 0) return;  // not up: nothing to restore
  if (up && loadingRaises_ + blackRaises_ == 0) freezeUnderOverlay();
  raises += up ? 1 : -1;
  if (ui::Canvas* canvas = (overlay == Overlay::Loading ? LoadingADBG : LoadingBlackADBG).get())
    canvas->setEnabled(raises > 0);
  if (!up && loadingRaises_ + blackRaises_ == 0) thawFromOverlay();
}

void AdsManager::freezeUnderOverlay() {
  // Both flags are saved before the hides, which clear them.
  SmallBannerStatus = IsBannerShowing;
  LargeBannerStatus = IsLargeBannerShowing;
  if (IsBannerShowing) HideAdmobBanner();
  if (IsLargeBannerShowing) HideLargeAdmobBanner();
  // A game that was already paused has 0 saved here and so stays paused after the overlay.
  LastTimeScale = world().time().timeScale;
  world().time().timeScale = 0.0f;
}

void AdsManager::thawFromOverlay() {
  world().time().timeScale = LastTimeScale;
  // The banners come back through the ordinary show calls, so they stay down if ads were removed
  // while the overlay was up.
  if (SmallBannerStatus) ShowAdmobBanner();
  if (LargeBannerStatus) ShowLargeAdmobBanner();
}

// Lowers the overlays one raise at a time through toggleOverlay, so that the last step restores
// the time scale and the banners. This also covers raises made directly through ToggleLoadingBG
// and ToggleLoadingBlackBG.
void AdsManager::lowerAllOverlays() {
  showWatches_.clear();  // their sequences stopped with this component
  loadingShows_ = blackShows_ = 0;
  while (loadingRaises_ > 0) toggleOverlay(Overlay::Loading, false);
  while (blackRaises_ > 0) toggleOverlay(Overlay::Black, false);
}

// ---- going away ---------------------------------------------------------------------------

// The show sequences stop here; the game must not stay frozen under their overlays.
void AdsManager::onDisable() { lowerAllOverlays(); }

void AdsManager::onDestroy() {
  ClassInstance<AdsManager>::release(*this);
  // The destructor calls dropAds again, which finds only empty pointers and lists.
  dropAds();
}

void AdsManager::dropAds() {
  // The watches hold ads as well, so they are cleared along with the slots, and the network goes
  // last. From here on the request methods find no network and do nothing.
  showWatches_.clear();
  rewardWatches_.clear();
  bannerView.reset();
  bannerView_Large.reset();
  interstitial.reset();
  interstitial_Static.reset();
  AppOpenAd.reset();
  rewardedAd1.reset();
  rewardedInterstitialAd.reset();
  network_.reset();
}

}  // namespace hs
