#pragma once
// What the reward dispatch asks of the garage when a watched video has paid for a car. The
// garage's component implements it; the dispatch finds it among the live components, so the
// ads need nothing else of the garage and a scene without one simply pays nothing.

namespace hs {

class RewardedCarUnlock {
 public:
  virtual ~RewardedCarUnlock() = default;
  // Buys the car on show without coins.
  virtual void PurchaseCar_Rewarded() = 0;
};

}  // namespace hs
