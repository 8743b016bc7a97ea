/*
 * Runs one sequence from start that shows the start-up interstitial, if it loads before a
 * real-time deadline, and then swaps the two banners for as long as the sequence lives.
 */
#include "game/monetisation/AdShowcase.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sequence/wait.h"
#include "game/monetisation/AdsManager.h"

namespace hs {

HS_REGISTER_COMPONENT(AdShowcase);

void AdShowcase::reflect(Reflector& r) {
  r.field("readySeconds", readySeconds);
  r.field("bannerSeconds", bannerSeconds);
}

void AdShowcase::start() { startSequence(Showcase()); }

Sequence AdShowcase::Showcase() {
  const double giveUpAt = world().time().unscaledTime + readySeconds;
  co_await wait::until([&] {
    // The manager is looked up afresh on each poll and before each use, so no pointer to it is
    // kept across a wait.
    AdsManager* ads = AdsManager::Instance(world());
    return (ads && ads->IsInterstitialStaticReady()) || world().time().unscaledTime >= giveUpAt;
  });
  if (AdsManager* ads = AdsManager::Instance(world()); ads && ads->IsInterstitialStaticReady()) {
    ads->Show_InterstitialStatic();
    // Gives the show's sequence a frame to raise its overlay and stop time; otherwise the next
    // wait could pass at once.
    co_await wait::nextFrame();
    // Game time stands still while the ad and its overlay are up.
    co_await wait::until([&] { return world().time().timeScale > 0.0f; });
  } else {
    log::warn("AdShowcase: no start-up interstitial loaded in {} s", readySeconds);
  }
  for (BannerType banner = BannerType::SmallBannerType;;) {
    if (AdsManager* ads = AdsManager::Instance(world())) ads->ShowBanner(banner);
    co_await wait::realSeconds(bannerSeconds);
    banner = banner == BannerType::SmallBannerType ? BannerType::LargeBannerType : BannerType::SmallBannerType;
  }
}

}  // namespace hs
