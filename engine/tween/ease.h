#pragma once
// The shapes a tween can follow from start to end. Content names them ("OutBack").

#include <span>
#include <string_view>

namespace hs {

// Each family's In, Out and InOut follow one another, in that order.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

std::span<const std::string_view> enumNames(Ease);

// Progress t in [0, 1] to eased progress: exactly 0 at 0 and 1 at 1; Back and Elastic
// overshoot in between.
float applyEase(Ease ease, float t);

}  // namespace hs
