/*
 * Runs one full-screen ad through its states: Empty, Loading, Loaded, Showing and back to Empty.
 * Loads end on the network's worker, while the ad goes up on the main thread and events are
 * reported from the worker again. The state and the listener sit in a shared block that worker
 * tasks hold, so those tasks can finish after the ad itself is gone.
 */
#include "engine/services/simulated_full_screen_ad.h"

#include "engine/services/simulated_ad_display.h"
#include "engine/services/simulated_ad_network.h"

namespace hs::services {

SimulatedFullScreenAd::SimulatedFullScreenAd(SimulatedAdNetwork& network, AdFormat format, std::string unitId)
    : network_(network), format_(format), unitId_(std::move(unitId)) {}

SimulatedFullScreenAd::~SimulatedFullScreenAd() { shared_->listener.clear(); }

// Only an Empty ad moves on to Loading, so a repeated call starts no second load. The outcome is
// drawn now, and the worker only delivers it after the delay.
void SimulatedFullScreenAd::load() {
  State expected = State::Empty;
  if (!shared_->state.compare_exchange_strong(expected, State::Loading)) return;
  const std::optional<std::string> failure = network_.drawLoadFailure(unitId_);
  network_.later(network_.drawLoadSeconds(), [shared = shared_, failure] {
    // The state changes before the report, so a listener told of Loaded finds isLoaded() true, and
    // one told of the failure can load again.
    shared->state = failure ? State::Empty : State::Loaded;
    shared->listener.report(failure ? AdEvent{AdEventKind::FailedToLoad, *failure} : AdEvent{AdEventKind::Loaded, {}});
  });
}

void SimulatedFullScreenAd::show() {
  State expected = State::Loaded;
  // A refused show leaves the state alone: an ad still loading goes on to become Loaded.
  if (!shared_->state.compare_exchange_strong(expected, State::Showing)) {
    reportLater(AdEventKind::FailedToShow, "the ad is not loaded");
    return;
  }
  if (network_.drawShowFailure()) {
    shared_->state = State::Empty;  // a failed show uses the ad up
    reportLater(AdEventKind::FailedToShow, "the ad could not be shown");
    return;
  }
  SimulatedAdNetwork& network = network_;  // outlives its worker's tasks; the ad may not
  // The worker passes the weak pointer on without locking it. Locking there could make the worker
  // drop the last reference and run the ad's destructor off the main thread.
  network.later(network.options().presentSeconds, [&network, weak = weak_from_this()] {
    network.runOnMainThread([weak] {
      if (auto ad = weak.lock()) ad->present();
    });
  });
}

void SimulatedFullScreenAd::present() {
  const bool rewarded = format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
  SimulatedAdDisplay::Presentation presentation{
      .title = title(),
      .rewarded = rewarded,
      .countdownSeconds = network_.options().countdownSeconds,
      .autoCloseSeconds = network_.options().autoCloseSeconds,
      .skipSeconds = network_.options().skipSeconds,
      .countdownOver = {},
      .closed = {},
  };
  if (rewarded)
    presentation.countdownOver = [weak = weak_from_this()] {
      if (auto ad = weak.lock())
        ad->reportLater(AdEventKind::EarnedReward, {}, ad->network_.options().rewardSeconds);
    };
  // The callbacks hold the ad weakly, so a presentation doesn't keep it alive. Empty is set before
  // Closed is queued, so the listener can load the next ad at once.
  presentation.closed = [weak = weak_from_this()] {
    if (auto ad = weak.lock()) {
      ad->shared_->state = State::Empty;
      ad->reportLater(AdEventKind::Closed);
    }
  };
  // Being refused by the display uses the ad up as well, so it must be loaded again before another
  // show.
  if (!network_.display().present(std::move(presentation))) {
    shared_->state = State::Empty;
    reportLater(AdEventKind::FailedToShow, "another ad is on the screen");
    return;
  }
  reportLater(AdEventKind::Opened);
}

// Even with 0 seconds the report goes through the worker, so the listener is not called from
// inside show() or present().
void SimulatedFullScreenAd::reportLater(AdEventKind kind, std::string message, float seconds) {
  network_.later(seconds,
                 [shared = shared_, event = AdEvent{kind, std::move(message)}] { shared->listener.report(event); });
}

std::string SimulatedFullScreenAd::title() const {
  switch (format_) {
    case AdFormat::Interstitial: return "Simulated interstitial";
    case AdFormat::AppOpen: return "Simulated app-open ad";
    case AdFormat::Rewarded: return "Simulated rewarded ad";
    case AdFormat::RewardedInterstitial: return "Simulated rewarded interstitial";
    case AdFormat::Banner: break;
  }
  return "Simulated ad";
}

}  // namespace hs::services
