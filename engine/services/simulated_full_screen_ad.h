#pragma once
// A full-screen ad of the simulated ad network (any format but the banner). Shown, it waits a
// moment, goes up on SimulatedAdDisplay with its countdown, earns its reward when the
// countdown ends (rewarded formats; reported after the options' rewardSeconds, so maybe after
// the close), and is used up when closed. Made by SimulatedAdNetwork;
// main thread only, but for isLoaded.

#include "engine/services/ad_listener_slot.h"
#include "engine/services/ad_network_service.h"

#include <atomic>
#include <memory>
#include <string>

namespace hs::services {

class SimulatedAdNetwork;

class SimulatedFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<SimulatedFullScreenAd> {
 public:
  SimulatedFullScreenAd(SimulatedAdNetwork& network, AdFormat format, std::string unitId);
  ~SimulatedFullScreenAd() override;

  AdFormat format() const override { return format_; }
  void setListener(AdListener listener) override { shared_->listener.set(std::move(listener)); }
  // Ignored while an ad is loading, loaded or on the screen.
  void load() override;
  bool isLoaded() const override { return shared_->state.load() == State::Loaded; }
  void show() override;

 private:
  enum class State { Empty, Loading, Loaded, Showing };
  // What the worker's tasks need, which may outlive the ad.
  struct Shared {
    AdListenerSlot listener;
    std::atomic<State> state{State::Empty};
  };

  void present();  // main thread, once the show's delay is over
  // Reports to the listener from the network's thread, `seconds` from now; a report still on
  // its way when the ad goes is dropped.
  void reportLater(AdEventKind kind, std::string message = {}, float seconds = 0.0f);
  std::string title() const;

  SimulatedAdNetwork& network_;
  const AdFormat format_;
  const std::string unitId_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace hs::services
