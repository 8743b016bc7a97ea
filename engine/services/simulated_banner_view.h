#pragma once
// A banner of the simulated ad network: drawn by SimulatedAdDisplay while it has an ad and is
// meant to be seen. Made by SimulatedAdNetwork; main thread only.

#include "engine/services/ad_listener_slot.h"
#include "engine/services/ad_network_service.h"

#include <memory>
#include <string>

namespace hs::services {

class SimulatedAdNetwork;

class SimulatedBannerView final : public BannerView, public std::enable_shared_from_this<SimulatedBannerView> {
 public:
  SimulatedBannerView(SimulatedAdNetwork& network, std::string unitId, AdSize size, BannerPosition position);
  ~SimulatedBannerView() override;

  void setListener(AdListener listener) override { listener_->set(std::move(listener)); }
  void load() override;
  void show() override;
  void hide() override;
  int widthInPixels() const override;
  int heightInPixels() const override;

 private:
  void filled();  // main thread: an ad arrived
  void redraw();

  SimulatedAdNetwork& network_;
  const std::string unitId_;
  const AdSize size_;
  const BannerPosition position_;
  std::shared_ptr<AdListenerSlot> listener_ = std::make_shared<AdListenerSlot>();
  bool hasAd_ = false;
  bool wanted_ = false;  // shown rather than hidden
};

}  // namespace hs::services
