#pragma once
// A half-circle gauge (an upgrade's level, a car's stat): a radial bar filled up to the value
// and a needle at its tip. When the value has grown since it was last shown, the gauge sweeps
// up to it after a short pause; otherwise it is drawn at once.

#include "engine/core/component.h"

namespace hs {
namespace ui {
class Image;
class UiRect;
}  // namespace ui

class FillAmount_slider : public Component {
  HS_COMPONENT(FillAmount_slider)
 public:
  static constexpr float kSweepDelay = 0.2f;  // seconds before a grown value sweeps up
  static constexpr float kNeedleShownFrom = 0.1f;  // the needle hides below this value

  Ref<ui::Image> _bar;
  Ref<ui::UiRect> _button;  // the needle
  float value = 0.0f;       // where the gauge is going
  float oldValue = 0.0f;    // where it is
  float step_Value = 1.0f;  // value to percent of the gauge
  bool isActive = false;
  float duration = 1.0f;  // seconds per unit of value

  void reflect(Reflector& r) override;
  void onEnable() override;
  void update() override;
  void valueChange(float percent);
  void lateCall() { isActive = true; }
};

}  // namespace hs
