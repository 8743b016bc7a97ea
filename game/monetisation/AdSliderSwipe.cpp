/*
 * Slides a strip to the x of the current page. nextAd and endDrag only pick the page and zero the
 * frame counter; lateUpdate does the moving while the counter is within its budget.
 */
#include "game/monetisation/AdSliderSwipe.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace hs {

HS_REGISTER_COMPONENT(AdSliderSwipe);

namespace {
// The glide lasts this many frames divided by Speed.
constexpr int kGlideFrameBudget = 1000;
}  // namespace

void AdSliderSwipe::reflect(Reflector& r) {
  r.field("Silder", Silder);
  r.field("itemPositions", itemPositions, Range::within(kMaxContentDistance));
  r.field("Speed", Speed, Range::positive(1000));
  r.field("percentThreshold", percentThreshold, Range::nonNegative(1));
  r.action("nextAd", &AdSliderSwipe::nextAd);
}

void AdSliderSwipe::onEnable() {
  CurrentIndex = 0;
  invokeRepeating("nextAd", kAdvanceSeconds, kAdvanceSeconds, [this] { nextAd(); });
}

void AdSliderSwipe::onDisable() { cancelInvoke("nextAd"); }

void AdSliderSwipe::nextAd() {
  CurrentIndex = itemPositions.empty() ? 0 : (CurrentIndex + 1) % int(itemPositions.size());
  timer = 0;
}

void AdSliderSwipe::lateUpdate() {
  // With Speed 10 the budget is 1000 / 10 = 100, so the strip moves while timer reads 0 to 100.
  if (!Silder || itemPositions.empty() || timer > kGlideFrameBudget / Speed) return;
  ++timer;
  // At 60 frames a second and Speed 10 this closes about a sixth of the gap each frame; the clamp
  // stops a long frame from overshooting.
  const float t = std::clamp(world().time().deltaTime * float(Speed), 0.0f, 1.0f);
  const Vec2 target(itemPositions[std::size_t(std::clamp(CurrentIndex, 0, int(itemPositions.size()) - 1))], 0.0f);
  Silder->anchoredPosition += (target - Silder->anchoredPosition) * t;
}

void AdSliderSwipe::endDrag(const ui::PointerEvent& e) {
  const float width = world().system<ui::UiSystem>().screenSize().x;
  if (width <= 0.0f) return;
  // A positive share is a swipe to the left: pressed at 700 and released at 400 on a width of 1000
  // gives 0.3.
  const float moved = (e.pressPosition.x - e.position.x) / width;
  if (std::abs(moved) < percentThreshold) return;
  if (moved < 0.0f && CurrentIndex > 0) {
    --CurrentIndex;
    timer = 0;
  } else {
    nextAd();
  }
}

}  // namespace hs
