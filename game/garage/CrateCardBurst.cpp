/*
 * Animates the child objects as a looping spray driven by one clock. play restarts the clock,
 * update advances it, and place derives each child's visibility, position, tilt and fade from the
 * elapsed time alone, so no state is kept per card. stop hides them all, and awake calls it so
 * that they start hidden.
 */
#include "game/garage/CrateCardBurst.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

#include <cmath>

namespace vantor::garage {

HS_REGISTER_COMPONENT(CrateCardBurst);

void CrateCardBurst::reflect(hs::Reflector& r) {
  // Must stay above zero, because place divides by it.
  r.field("flight", flight, hs::Range::positive(10));
  r.field("distance", distance, hs::Range::nonNegative(5000));
  r.field("spread", spread, hs::Range{0, 180});
}

void CrateCardBurst::awake() { stop(); }

void CrateCardBurst::play() {
  playing_ = true;
  elapsed_ = 0.0f;
  place(0.0f);
}

void CrateCardBurst::stop() {
  playing_ = false;
  for (hs::Transform* child : transform().children()) child->gameObject().setActive(false);
}

void CrateCardBurst::update() {
  if (!playing_) return;
  elapsed_ += world().time().deltaTime;
  place(elapsed_);
}

// Card i leaves i/n of a flight after the one before, each on its own heading across the fan,
// so the burst reads as a spray rather than a column.
void CrateCardBurst::place(float elapsed) {
  const auto& cards = transform().children();
  const int n = int(cards.size());
  for (int i = 0; i < n; ++i) {
    hs::GameObject& card = cards[i]->gameObject();
    const float start = flight * float(i) / float(n);
    if (elapsed < start) {
      card.setActive(false);
      continue;
    }
    card.setActive(true);
    // With flight 0.9 and 6 cards, card 3 starts at 0.45 s. At 1.8 s it is halfway through its
    // second flight, so t is 0.5, reach is 240 of 320 and alpha is 0.75.
    const float t = std::fmod(elapsed - start, flight) / flight;
    // Multiplying by 5 scatters the order: for 8 cards and spread 70, the first four head for -70,
    // 30, -30 and 70 degrees. A single card goes straight up, which also avoids dividing by zero.
    const float headingDegrees = n > 1 ? -spread + 2.0f * spread * float((i * 5) % n) / float(n - 1) : 0.0f;
    const float heading = headingDegrees * 3.14159265f / 180.0f;
    const float reach = distance * (1.0f - (1.0f - t) * (1.0f - t));
    if (auto* rect = card.getComponent<hs::ui::UiRect>())
      rect->anchoredPosition = {std::sin(heading) * reach, std::cos(heading) * reach - 40.0f * t * t};
    card.transform().setLocalEulerAngles({0.0f, 0.0f, headingDegrees * -1.5f * t});
    if (auto* image = card.getComponent<hs::ui::Image>()) image->color.a = 1.0f - t * t;
  }
}

}  // namespace vantor::garage
