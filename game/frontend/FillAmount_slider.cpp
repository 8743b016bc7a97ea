/*
 * Draws a half-dial gauge whose shown level, oldValue, climbs towards value. Enabling it either
 * arms the sweep through a delayed lateCall or draws at once. While isActive holds, update
 * advances oldValue by frame time over duration, and both the sweep and the direct draw go through
 * valueChange, which turns a percentage into the bar's fill and the needle's angle.
 */
#include "game/frontend/FillAmount_slider.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace hs {

HS_REGISTER_COMPONENT(FillAmount_slider);

void FillAmount_slider::reflect(Reflector& r) {
  r.field("_bar", _bar);
  r.field("_button", _button);
  r.field("value", value);
  r.field("oldValue", oldValue);
  r.field("step_Value", step_Value);
  r.field("isActive", isActive);
  r.field("duration", duration, Range::positive());
  r.action("valueChange", &FillAmount_slider::valueChange);
}

void FillAmount_slider::onEnable() {
  if (value > oldValue) invoke("lateCall", kSweepDelay, [this] { lateCall(); });
  else valueChange(oldValue * step_Value);
}

void FillAmount_slider::update() {
  if (!isActive) return;
  if (value >= oldValue) {
    oldValue += world().time().deltaTime / duration;
    valueChange(oldValue * step_Value);
  } else {
    isActive = false;
  }
}

void FillAmount_slider::valueChange(float percent) {
  // The gauge is half a turn: 100 % fills 180 of the dial's 360 degrees.
  const float fill = percent / 100.0f * 180.0f / 360.0f;
  if (_bar) _bar->fillAmount = fill;
  if (!_button) return;
  _button->gameObject().setActive(oldValue >= kNeedleShownFrom);
  Vec3 euler = _button->transform().localEulerAngles();
  // Fill is a share of the full circle, so the needle follows the bar's tip: 50 percent gives a
  // fill of 0.25 and an angle of -90 degrees.
  euler.z = fill * -360.0f;
  _button->transform().setLocalEulerAngles(euler);
}

}  // namespace hs
