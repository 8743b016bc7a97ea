/*
 * Prepares the run, then starts the bar's tween and LoadingSequence side by side. Neither waits
 * for the other; timetoLoad alone keeps them in step. The sequence shows at most one ad and then
 * loads the menu, whether or not an ad was available.
 */
#include "game/frontend/SplashScreenLoading.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/device/app_info.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/storage/saved_preferences.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/monetisation/AdsManager.h"
#include "game/state/DeviceQuality.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"

namespace hs {

HS_REGISTER_COMPONENT(SplashScreenLoading);

namespace {
constexpr int kMenuScene = int(ActiveScene::MainMenu);
constexpr float kBarOvershootSeconds = 0.2f;  // the bar is still filling as the menu starts loading
constexpr double kAfterAdSeconds = 2.0;       // game time, so it starts once the ad is gone
}  // namespace

void SplashScreenLoading::reflect(Reflector& r) {
  r.field("versionNo", versionNo);
  r.field("loading_Text", loading_Text);
  r.field("loadingbar", loadingbar);
  r.field("_globalManager", _globalManager);
  r.field("timetoLoad", timetoLoad, Range::nonNegative(60.0));
}

void SplashScreenLoading::start() {
  if (versionNo) versionNo->text = std::string(device::appVersion());
  Application& app = world().system<Application>();
  app.setScreenNeverSleeps(true);
  app.setTargetFrameRate(AdsManager::kTargetFrameRate);
  applyMemoryClass();
  prefs::StuntComplete_2X_Popup.write(storage::preferences(world()), 0);
  if (_globalManager) _globalManager->PFlow = PanelFlow::Nil;
  // The tween outlasts the wait: with timetoLoad at 3 it takes 3.2 seconds, so the linear fill has
  // covered about 94% of its way when the wait ends.
  if (loadingbar) {
    ui::Image* bar = loadingbar.get();
    world().system<TweenSystem>()
        .to<float>([bar] { return bar->fillAmount; }, [bar](float f) { bar->fillAmount = f; }, 1.0f,
                   timetoLoad + kBarOvershootSeconds)
        .setEase(Ease::Linear)
        .setTarget(*bar);
  }
  startSequence(LoadingSequence());
}

// Uses the memory report as it stands when start() runs, so useMemInfo has to be called before
// that.
void SplashScreenLoading::applyMemoryClass() { ApplyDeviceQuality(world(), _globalManager.get(), memInfo_); }

// Only an ad that is already there is shown: a slow network never holds the splash up.
Sequence SplashScreenLoading::LoadingSequence() {
  if (loading_Text) loading_Text->text = "Loading..";
  co_await wait::seconds(timetoLoad);
  bool adShown = false;
  if (AdsManager* ads = AdsManager::Instance(world())) {
    // Without a shared state the launch is treated as a later session, which selects the
    // interstitial branch.
    const bool firstSession = _globalManager && _globalManager->IsFirstSession;
    // The two kinds of ad do not stand in for each other: a first session without a loaded
    // app-open ad shows none, even if an interstitial is ready.
    if (firstSession && ads->IsAppOpenAdLoaded()) {
      ads->ShowAppOpenAd();
      adShown = true;
    } else if (!firstSession && ads->IsInterstitialStaticReady()) {
      ads->Show_InterstitialStatic();
      adShown = true;
    }
  }
  if (adShown) co_await wait::seconds(kAfterAdSeconds);
  else co_await wait::nextFrame();
  // The handle is kept in a public member so that others can follow the load after this sequence
  // ends.
  asyncOpration = world().loadSceneAsync(kMenuScene);
}

}  // namespace hs
