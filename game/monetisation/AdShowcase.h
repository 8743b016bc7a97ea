#pragma once
// Puts the ad manager's formats on the screen one after another, for the ads demo scene and
// for checking the ads by eye: the start-up interstitial as soon as it is ready, then the
// small and the large banner in turn. It only calls what the screens of the game call.

#include "engine/core/component.h"

namespace hs {

class AdShowcase : public Component {
  HS_COMPONENT(AdShowcase)
 public:
  float readySeconds = 15.0f;  // real seconds to wait for the start-up interstitial to load
  float bannerSeconds = 3.0f;  // real seconds each banner stays up before the other

  void reflect(Reflector& r) override;
  void start() override;

 private:
  Sequence Showcase();
};

}  // namespace hs
