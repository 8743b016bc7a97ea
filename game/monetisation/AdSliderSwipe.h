#pragma once
// A strip of promotion pages that the player swipes sideways, with the mouse or a finger, and
// that also moves on to the next page by itself every five seconds of game time. A swipe must
// cover a share of the screen's width to count; after a page change the strip glides to the
// page for a fixed number of frames and then rests.

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

#include <vector>

namespace hs::ui {
class UiRect;
}

namespace hs {

class AdSliderSwipe : public Component, public ui::PointerHandler {
  HS_COMPONENT(AdSliderSwipe)
 public:
  static constexpr float kAdvanceSeconds = 5.0f;  // game seconds between automatic page changes

  Ref<ui::UiRect> Silder;            // the strip that moves
  std::vector<float> itemPositions;  // the strip's x for each page, canvas units
  int Speed = 10;                    // how fast the strip glides (per second, of the gap left)
  int CurrentIndex = 0;              // the page moved to
  int timer = 0;                     // frames since the last page change
  float percentThreshold = 0.2f;     // share of the screen's width a swipe must cover

  void nextAd();

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

  bool wantsDrag() const override { return true; }
  void endDrag(const ui::PointerEvent& e) override;
};

}  // namespace hs
