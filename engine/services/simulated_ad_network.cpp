/*
 * Hands out the simulated network's ads and draws by chance how their loads and shows end. Delayed
 * work goes through later() onto one worker, which the service clock moves forward, and screen
 * work goes back through the main-thread poster. The draws share one generator behind a mutex, so
 * a fixed seed repeats a run only if the draws come in the same order.
 */
#include "engine/services/simulated_ad_network.h"

#include "engine/services/simulated_banner_view.h"
#include "engine/services/simulated_full_screen_ad.h"
#include "engine/services/simulated_service_clock.h"

#include <algorithm>
#include <cmath>

namespace hs::services {

// The worker starts at the clock's present time, so its delays count from now. It is attached in
// the body, once fully built.
SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdNetworkOptions options, SimulatedAdDisplay& display,
                                       SimulatedServiceClock& clock, MainThreadDispatcher::Poster toMainThread)
    : options_(options),
      display_(display),
      toMainThread_(std::move(toMainThread)),
      random_(options.seed ? options.seed : std::random_device{}()),
      clock_(clock),
      worker_(clock.now()) {
  clock_.attach(worker_);
}

// Detaching comes before the members are destroyed, so the clock is never left with a pointer to a
// dead worker.
SimulatedAdNetwork::~SimulatedAdNetwork() { clock_.detach(worker_); }

void SimulatedAdNetwork::initialize(std::function<void()> done) { later(options_.initializeSeconds, std::move(done)); }

std::shared_ptr<BannerView> SimulatedAdNetwork::createBanner(std::string_view unitId, AdSize size,
                                                             BannerPosition position) {
  return std::make_shared<SimulatedBannerView>(*this, std::string(unitId), size, position);
}

std::shared_ptr<FullScreenAd> SimulatedAdNetwork::createFullScreenAd(AdFormat format, std::string_view unitId) {
  return std::make_shared<SimulatedFullScreenAd>(*this, format, std::string(unitId));
}

// NaN is tested apart because std::clamp would hand it back unchanged. Otherwise -1 becomes 0 and
// 900 becomes 600.
void SimulatedAdNetwork::later(float seconds, std::function<void()> task) {
  // Options set in code skip the settings' checks.
  const float delay = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, kMaxSimulatedDelaySeconds);
  worker_.post(delay, std::move(task));
}

// The fill rate applies only to loads that got past the network error, with a fresh draw. With
// loadFailureRate 0.2 and fillRate 0.5, about 20% report an error, 40% no fill and 40% get an ad.
std::optional<std::string> SimulatedAdNetwork::drawLoadFailure(std::string_view unitId) {
  if (unitId.empty()) return "invalid request: no ad unit id";
  if (draw() < options_.loadFailureRate) return "network error";
  if (draw() >= options_.fillRate) return "no fill";
  return std::nullopt;
}

float SimulatedAdNetwork::drawLoadSeconds() { return options_.loadSeconds + draw() * options_.loadJitterSeconds; }

bool SimulatedAdNetwork::drawShowFailure() { return draw() < options_.showFailureRate; }

float SimulatedAdNetwork::draw() {
  std::lock_guard lock(randomMutex_);
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

}  // namespace hs::services
