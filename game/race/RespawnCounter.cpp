/*
 * Runs a countdown whose clock is the image's own fill: enabling refills it, each late update
 * drains it and derives the label from what is left, and the end presses the button on the same
 * object.
 */
#include "game/race/RespawnCounter.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>

namespace hs {

HS_REGISTER_COMPONENT(RespawnCounter);

void RespawnCounter::reflect(Reflector& r) {
  r.field("slider", slider);
  r.field("counterText", counterText);
  r.field("Timmer", Timmer, Range::positive(600));
}

void RespawnCounter::awake() { ClassInstance<RespawnCounter>::claim(*this); }
void RespawnCounter::onDestroy() { ClassInstance<RespawnCounter>::release(*this); }

void RespawnCounter::onEnable() {
  isTimmerStart = true;
  if (slider) slider->fillAmount = 1.0f;
}

void RespawnCounter::onDisable() { isTimmerStart = false; }

void RespawnCounter::lateUpdate() {
  if (!isTimmerStart || !slider) return;
  // With Timmer at 4, a 0.02 s frame takes 0.005 off the fill, and a fill of 0.75 reads "00:03".
  // The last hundredth counts as run out.
  if (slider->fillAmount > 0.01f) {
    slider->fillAmount -= world().time().deltaTime / Timmer;
    CounterValue = int(slider->fillAmount * Timmer);
    if (counterText) counterText->text = (CounterValue < 10 ? "00:0" : "00:") + std::to_string(CounterValue);
    return;
  }
  // Cleared before the press, so later updates return early and one countdown presses once.
  isTimmerStart = false;
  slider->fillAmount = 0.0f;
  if (counterText) counterText->text = "00:00";
  if (auto* button = getComponent<ui::Button>()) button->onClick.raise();
}

}  // namespace hs
