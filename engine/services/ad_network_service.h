#pragma once
// A mobile ad network as the game sees it: banner views, full-screen ads (interstitials,
// app-open ads, rewarded ads and rewarded interstitials), one initialisation, and a
// run-on-main-thread facility.
//
// Threads: every call into the service is made on the main thread. What the service reports
// (initialisation done, ad events) may arrive on a thread of its own, at any time after the
// call that caused it; a listener must not touch game state there, but hand over with
// runOnMainThread. Implementations may throw from any call; callers are expected to contain
// that (see contained_call.h).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hs::services {

enum class AdFormat { Banner, Interstitial, AppOpen, Rewarded, RewardedInterstitial };

// Where a banner sits on the screen; the numbers are the network's.
enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

// A banner's size in density-independent pixels. The smart banner is as wide as the screen
// and picks its height from the screen's height.
struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kStandardBanner{320, 50};
inline constexpr AdSize kMediumRectangle{300, 250};
inline constexpr AdSize kSmartBanner{-1, -1};

enum class AdEventKind {
  Loaded,
  FailedToLoad,  // message: why
  Opened,        // a full-screen ad is on the screen
  FailedToShow,  // message: why
  Closed,        // a full-screen ad left the screen
  EarnedReward,  // rewarded formats: the viewer earned the reward (before Closed)
};

struct AdEvent {
  AdEventKind kind;
  std::string message;
};

// Called on any thread; see above. Never called once its network is destroyed.
using AdListener = std::function<void(const AdEvent&)>;

class BannerView {
 public:
  virtual ~BannerView() = default;
  // Set before load().
  virtual void setListener(AdListener listener) = 0;
  // Fetches an ad; the view shows itself when one arrives (hide it in the Loaded handler to
  // keep it hidden). Loading again refreshes it.
  virtual void load() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // The size on the screen now, in real pixels.
  virtual int widthInPixels() const = 0;
  virtual int heightInPixels() const = 0;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat format() const = 0;
  // Set before load().
  virtual void setListener(AdListener listener) = 0;
  virtual void load() = 0;
  // Safe from any thread.
  virtual bool isLoaded() const = 0;
  // Presents a loaded ad: Opened, then (for rewarded formats) EarnedReward, then Closed; or
  // FailedToShow. A shown ad is used up.
  virtual void show() = 0;
};

class AdNetworkService {
 public:
  virtual ~AdNetworkService() = default;

  // Starts the network; `done` is called once when it is ready, maybe on another thread (and
  // not once the network is destroyed).
  virtual void initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<BannerView> createBanner(std::string_view unitId, AdSize size, BannerPosition position) = 0;
  virtual std::shared_ptr<FullScreenAd> createFullScreenAd(AdFormat format, std::string_view unitId) = 0;
  // Runs `work` on the main thread at the start of the next frame. Safe from any thread.
  virtual void runOnMainThread(std::function<void()> work) = 0;
};

}  // namespace hs::services
