#pragma once
// A panel's entry: on activation the element is put at its starting offsets, scale and alpha,
// and its own tween (a TweenAnimation on the same object) plays from the beginning.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hs {
namespace ui {
class UiRect;
}

class StartAnimation : public Component {
  HS_COMPONENT(StartAnimation)
 public:
  static constexpr float kScaleSnap = 0.01f;  // seconds: effectively at once, yet through the tweens

  Ref<ui::UiRect> anim;
  Vec2 offsetMax_val{0.0f};   // the top-right offset to start from
  Vec2 offsetMin_val{0.0f};   // the bottom-left offset to start from, negated
  Vec2 startScale_val{1.0f};
  float startFade_val = 1.0f;
  bool isMove = false;
  bool isScale = false;
  bool isFade = false;

  void reflect(Reflector& r) override;
  void onEnable() override;
  void ResetScale();

 private:
  void scaleAndRestart();
};

}  // namespace hs
