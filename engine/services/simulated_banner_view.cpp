#include "engine/services/simulated_banner_view.h"

#include "engine/services/simulated_ad_display.h"
#include "engine/services/simulated_ad_network.h"

#include <fmt/format.h>

namespace hs::services {

SimulatedBannerView::SimulatedBannerView(SimulatedAdNetwork& network, std::string unitId, AdSize size,
                                         BannerPosition position)
    : network_(network), unitId_(std::move(unitId)), size_(size), position_(position) {}

SimulatedBannerView::~SimulatedBannerView() {
  listener_->clear();
  network_.display().removeBanner(this);
}

void SimulatedBannerView::load() {
  const std::optional<std::string> failure = network_.drawLoadFailure(unitId_);
  SimulatedAdNetwork& network = network_;  // outlives its worker's tasks; the view may not
  network.later(network.drawLoadSeconds(), [&network, weak = weak_from_this(), listener = listener_, failure] {
    if (failure) {
      listener->report({AdEventKind::FailedToLoad, *failure});
      return;
    }
    // The view appears on the main thread before the listener hears of it, so a Loaded
    // handler that hides it (through the main thread) hides it before it is ever drawn.
    network.runOnMainThread([weak] {
      if (auto view = weak.lock()) view->filled();
    });
    listener->report({AdEventKind::Loaded, {}});
  });
}

void SimulatedBannerView::filled() {
  hasAd_ = true;
  wanted_ = true;  // a banner shows itself when its ad arrives
  redraw();
}

void SimulatedBannerView::show() {
  wanted_ = true;
  redraw();
}

void SimulatedBannerView::hide() {
  wanted_ = false;
  redraw();
}

void SimulatedBannerView::redraw() {
  if (!hasAd_ || !wanted_) {
    network_.display().hideBanner(this);
    return;
  }
  const std::string label = size_ == kSmartBanner
                                ? "Simulated banner ad"
                                : fmt::format("Simulated ad {} x {}", size_.width, size_.height);
  network_.display().showBanner(this, size_, position_, label);
}

int SimulatedBannerView::widthInPixels() const { return int(network_.display().bannerPixelSize(size_).x); }
int SimulatedBannerView::heightInPixels() const { return int(network_.display().bannerPixelSize(size_).y); }

}  // namespace hs::services
