#pragma once
// An animation curve as level designers draw it: keys holding a value and the slope on either
// side, joined by cubic Hermite pieces. Content writes it as {"keys": [...]}; game code
// evaluates it directly and tweens use it as an easing.

#include <vector>

namespace hs {

class Reflector;

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key, in value per unit of time
  float outTangent = 0.0f;  // slope leaving the key
  void reflect(Reflector& r);
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);  // in any order

  // Held at the first key's value before it and at the last key's after it; 0 without keys.
  float evaluate(float time) const;
  // The curve as an easing: progress 0..1 stretched over its keys' time range.
  float evaluateAsEase(float progress) const { return evaluate(startTime() + progress * (endTime() - startTime())); }

  const std::vector<CurveKey>& keys() const { return keys_; }
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  void reflect(Reflector& r);

 private:
  void sortKeys();

  std::vector<CurveKey> keys_;  // by time
};

}  // namespace hs
