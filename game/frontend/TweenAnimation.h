#pragma once
// A tween set up in content on a UI element, for the small animations screens play on their
// own: a wheel that spins, a light that pulses, a panel that grows in. It plays when its object
// becomes active (unless told not to) and restarts from its first values on DORestart, so
// other components can replay it.

#include "engine/content/action_list.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <span>
#include <string_view>

namespace hs {

enum class TweenAnimationType { Move, Scale, Rotate, Fade };
std::span<const std::string_view> enumNames(TweenAnimationType);

class TweenAnimation : public Component {
  HS_COMPONENT(TweenAnimation)
 public:
  TweenAnimationType animationType = TweenAnimationType::Scale;
  // Move: the UI rectangle's anchored position (x, y); Scale: the local scale; Rotate: the local
  // Euler angles in degrees (beyond 360 spins); Fade: the graphic's alpha (x).
  Vec3 endValue{1.0f};
  float duration = 1.0f;  // seconds
  float delay = 0.0f;     // seconds before it moves
  Ease easeType = Ease::OutQuad;
  int loops = 1;  // -1: for ever
  bool yoyo = false;  // every other loop plays backwards (a pulse), else each loop starts over
  bool autoPlay = true;
  bool ignoreTimeScale = true;  // menus animate while the game is paused
  ActionEvent onComplete;

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Back to the values it started from, then plays again.
  void DORestart();
  bool isPlaying() const { return tween_.isActive(); }

 private:
  void showStart();
  void play();

  Vec3 startValue_{0.0f};
  TweenHandle tween_;
};

}  // namespace hs
