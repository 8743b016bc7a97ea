#pragma once
// A tween of one value read and written through a getter and a setter: positions, scales,
// Euler angles, colours, fill amounts, numbers shown by counters.

#include "engine/math/math.h"
#include "engine/tween/tween.h"

#include <concepts>
#include <functional>

namespace hs {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, Vec2> ||
                     std::same_as<T, Vec3> || std::same_as<T, Color>;

// Unclamped, so that Back and Elastic can overshoot; exact at t = 0 and t = 1, so that a
// finished tween shows its target to the last bit.
template <TweenValue T> T mixValues(const T& a, const T& b, float t) {
  if constexpr (std::same_as<T, Color>) {
    return {mixValues(a.r, b.r, t), mixValues(a.g, b.g, t), mixValues(a.b, b.b, t), mixValues(a.a, b.a, t)};
  } else if constexpr (std::same_as<T, double>) {
    return a * (1.0 - t) + b * double(t);
  } else {
    return a * (1.0f - t) + b * t;
  }
}

template <TweenValue T>
class PropertyTween final : public Tween {
 public:
  PropertyTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

 private:
  void begin() override { start_ = get_(); }
  void apply(float eased, int loop) override {
    // An incremental loop L runs from start + L * change to start + (L + 1) * change.
    set_(mixValues(start_, end_, loopType() == LoopType::Incremental ? eased + float(loop) : eased));
  }

  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
};

}  // namespace hs
