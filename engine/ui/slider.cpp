/*
 * Keeps one value within its limits and shows it by moving the anchors of the fill and the handle.
 * Pointer input becomes a fraction of the track, then a value through setValue, which notifies;
 * loading and onEnable take the silent path. Both paths end in setValueWithoutNotify, so the
 * stored value and the visuals change together.
 */
#include "engine/ui/slider.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

namespace hs::ui {

HS_REGISTER_COMPONENT(Slider);

namespace {

constexpr std::string_view kDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};

int axisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
bool isReversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

const UiRect* parentRect(const UiRect* r) {
  GameObject* parent = r ? r->gameObject().parent() : nullptr;
  return parent ? parent->getComponent<UiRect>() : nullptr;
}

}  // namespace

std::span<const std::string_view> enumNames(SliderDirection) { return kDirectionNames; }

void Slider::reflect(Reflector& r) {
  r.field("interactable", interactable);
  r.field("minValue", minValue);
  r.field("maxValue", maxValue);
  r.field("value", value_);
  r.field("wholeNumbers", wholeNumbers);
  r.field("direction", direction);
  r.field("fillRect", fillRect);
  r.field("handleRect", handleRect);
}

// reflect fills value_ directly, so a loaded value is constrained and drawn here, without an
// event.
void Slider::onEnable() { setValueWithoutNotify(value_); }

float Slider::constrained(float v) const {
  // std::clamp needs its limits in order; sorting them lets minValue be the larger one.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  const float before = value_;
  setValueWithoutNotify(v);
  // Compares the constrained values, so dragging beyond an end or within one whole number does not
  // notify again.
  if (value_ != before) onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = constrained(v);
  updateVisuals();
}

float Slider::normalizedValue() const { return inverseLerp(minValue, maxValue, value_); }

void Slider::updateVisuals() {
  const int axis = axisOf(direction);
  // n is the place along the axis, counted from left or bottom. RightToLeft at 0.3 gives 0.7, and
  // the fill covers 0.7 to 1.
  const float n = isReversed(direction) ? 1.0f - normalizedValue() : normalizedValue();
  if (UiRect* fill = fillRect.get()) {
    fill->anchorMin[axis] = isReversed(direction) ? n : 0.0f;
    fill->anchorMax[axis] = isReversed(direction) ? 1.0f : n;
  }
  if (UiRect* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = n;
}

const UiRect* Slider::track() const {
  if (const UiRect* r = parentRect(handleRect.get())) return r;
  if (const UiRect* r = parentRect(fillRect.get())) return r;
  return getComponent<UiRect>();
}

void Slider::followPointer(Vec2 screen) {
  const UiRect* t = track();
  if (!interactable || !groupsAllowInteraction(gameObject()) || !t || !t->isLaidOut()) return;
  const int axis = axisOf(direction);
  const Rect& r = t->rect();
  if (r.size()[axis] <= 0.0f) return;
  // On a track from -100 to 100, a pointer at 50 gives 0.75. Beyond the ends the fraction leaves
  // 0..1 and setNormalizedValue clamps it.
  const float along = (t->screenToLocal(screen)[axis] - r.min[axis]) / r.size()[axis];
  setNormalizedValue(isReversed(direction) ? 1.0f - along : along);
}

}  // namespace hs::ui
