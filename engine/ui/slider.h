#pragma once
// A value picked along a track by pressing or dragging. The fill rectangle stretches from the
// track's start to the value and the handle sits at the value (their anchors are set along the
// slider's axis); the track is the handle's parent rectangle, else the fill's, else the
// slider's own.

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/pointer.h"

#include <span>
#include <string_view>

namespace hs::ui {

class UiRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::span<const std::string_view> enumNames(SliderDirection);

class Slider : public Component, public PointerHandler {
  HS_COMPONENT(Slider)
 public:
  bool interactable = true;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;

  Event<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);             // clamped (and rounded for whole numbers); notifies on change
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerpUnclamped(minValue, maxValue, clamp01(t))); }

  void reflect(Reflector& r) override;
  void onEnable() override;

  bool wantsPress() const override { return true; }
  bool wantsDrag() const override { return true; }
  void pointerDown(const PointerEvent& e) override { followPointer(e.position); }
  void drag(const PointerEvent& e) override { followPointer(e.position); }

 private:
  float constrained(float v) const;
  void followPointer(Vec2 screen);
  void updateVisuals();
  const UiRect* track() const;

  float value_ = 0.0f;
};

}  // namespace hs::ui
