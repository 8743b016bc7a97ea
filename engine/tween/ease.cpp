// Own formulas rather than a tweening library's: the ones at hand leave exponential eases
// short of their ends and snap elastic ones to the end before they arrive.

#include "engine/tween/ease.h"

#include "engine/math/math.h"

#include <cmath>

namespace hs {
namespace {

constexpr std::string_view kNames[] = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };

float bounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The In shape of a family. Out and InOut are this one mirrored; the usual InOut variants of
// Back and Elastic overshoot a little more and swing a little slower, hence `forInOut`.
float easeIn(Family family, float t, bool forInOut) {
  switch (family) {
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Sine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Family::Expo: return std::exp2(10.0f * t - 10.0f);
    case Family::Circ: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Family::Back: {
      const float overshoot = forInOut ? 1.70158f * 1.525f : 1.70158f;
      return t * t * ((overshoot + 1.0f) * t - overshoot);
    }
    case Family::Elastic: {
      const float period = forInOut ? 0.45f : 0.3f;
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t - 1.0f - period / 4.0f) * 2.0f * kPi / period);
    }
    case Family::Bounce: return 1.0f - bounceOut(1.0f - t);
  }
  return t;
}

}  // namespace

std::span<const std::string_view> enumNames(Ease) { return kNames; }

float applyEase(Ease ease, float t) {
  // Exact ends whatever the rounding in between: a finished tween shows its target.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (ease == Ease::Linear) return t;
  const int index = int(ease) - 1;
  const auto family = Family(index / 3);
  switch (index % 3) {
    case 0: return easeIn(family, t, false);
    case 1: return 1.0f - easeIn(family, 1.0f - t, false);
    default:
      return t < 0.5f ? easeIn(family, 2.0f * t, true) / 2.0f
                      : 1.0f - easeIn(family, 2.0f - 2.0f * t, true) / 2.0f;
  }
}

}  // namespace hs
