#pragma once
// An ad network that serves made-up ads, for desktop builds and tests. It behaves as a real
// one does where the game can tell: loads take a while and may go unfilled or fail, shows may
// fail, full-screen ads run a countdown before they can be closed, and everything it reports
// arrives on its own worker thread. Its delays are counted by SimulatedServiceClock in the
// frames' unscaled time, so a run sees the same ad behaviour whatever its frames cost in
// wall-clock time. What it draws goes through SimulatedAdDisplay; how it behaves is set by
// SimulatedAdNetworkOptions.
//
// The ads it makes keep a reference to it: drop them before the network. A load for an empty
// unit id fails, as it does on a real network.

#include "engine/services/ad_network_service.h"
#include "engine/services/clocked_task_thread.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/simulated_ad_network_options.h"

#include <mutex>
#include <optional>
#include <random>
#include <string>

namespace hs::services {

class SimulatedAdDisplay;
class SimulatedServiceClock;

class SimulatedAdNetwork final : public AdNetworkService {
 public:
  // Main thread, as is its destruction.
  SimulatedAdNetwork(SimulatedAdNetworkOptions options, SimulatedAdDisplay& display, SimulatedServiceClock& clock,
                     MainThreadDispatcher::Poster toMainThread);
  // Stops the worker: reports still waiting are dropped.
  ~SimulatedAdNetwork() override;

  void initialize(std::function<void()> done) override;
  std::shared_ptr<BannerView> createBanner(std::string_view unitId, AdSize size, BannerPosition position) override;
  std::shared_ptr<FullScreenAd> createFullScreenAd(AdFormat format, std::string_view unitId) override;
  void runOnMainThread(std::function<void()> work) override { toMainThread_(std::move(work)); }

  // For the ads it makes.
  const SimulatedAdNetworkOptions& options() const { return options_; }
  SimulatedAdDisplay& display() const { return display_; }
  // Runs `task` on the worker thread after `seconds` of the clock's time, held to 0 ..
  // kMaxSimulatedDelaySeconds (NaN: at once, which is the next frame).
  void later(float seconds, std::function<void()> task);
  // How a load ends, drawn from the rates; with the error text for the listener when it fails.
  std::optional<std::string> drawLoadFailure(std::string_view unitId);
  float drawLoadSeconds();
  bool drawShowFailure();

 private:
  float draw();  // uniform in [0, 1)

  const SimulatedAdNetworkOptions options_;
  SimulatedAdDisplay& display_;
  const MainThreadDispatcher::Poster toMainThread_;
  std::mutex randomMutex_;
  std::mt19937 random_;
  SimulatedServiceClock& clock_;
  ClockedTaskThread worker_;  // last: stopped first, before what its tasks use goes
};

}  // namespace hs::services
