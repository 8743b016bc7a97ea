#include "engine/math/math.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

namespace hs {
namespace {

// What smoothDamp does to its step before applying it: floats clamp, vectors clamp length.
float limitMagnitude(float v, float maxLength) { return glm::clamp(v, -maxLength, maxLength); }
Vec3 limitMagnitude(Vec3 v, float maxLength) { return clampMagnitude(v, maxLength); }

// The critically damped spring from Game Programming Gems 4, ch. 1.10. Its decay, exp(-x),
// is approximated by 1 / (1 + x + 0.48x^2 + 0.235x^3): close enough at any frame time.
template <class T>
T smoothDampImpl(T current, T target, T& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const T goal = target;
  const T change = limitMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  const T step = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * step) * decay;
  T result = target + (change + step) * decay;
  // The approximation can carry past the goal on long frames; land on it instead.
  if (glm::dot(goal - current, result - goal) > 0.0f) {
    result = goal;
    velocity = T(0.0f);
  }
  return result;
}

}  // namespace

float clamp01(float t) { return glm::clamp(t, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return glm::mix(a, b, clamp01(t)); }
float lerpUnclamped(float a, float b, float t) { return glm::mix(a, b, t); }

float inverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return clamp01((value - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float repeat(float t, float length) {
  const float wrapped = glm::mod(t, length);
  // A tiny negative t wraps to length - epsilon, which rounds to length itself.
  return wrapped >= length ? 0.0f : wrapped;
}

float pingPong(float t, float length) {
  return length - std::abs(repeat(t, 2.0f * length) - length);
}

float deltaAngle(float a, float b) {
  const float delta = repeat(b - a, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = deltaAngle(current, target);
  // Hand back target itself rather than current + delta, so angles do not drift past 360.
  if (std::abs(delta) <= maxDelta) return target;
  return moveTowards(current, current + delta, maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  return smoothDampImpl(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

bool approximately(float a, float b) {
  return std::abs(a - b) <= 1e-5f * std::max({1.0f, std::abs(a), std::abs(b)});
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + toTarget * (maxDelta / distance);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return smoothDampImpl(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
  if (glm::length2(v) <= maxLength * maxLength) return v;
  return glm::normalize(v) * maxLength;
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
  const float normalLength2 = glm::length2(normal);
  if (normalLength2 == 0.0f) return v;
  return v - normal * (glm::dot(v, normal) / normalLength2);
}

float angle(Vec3 from, Vec3 to) {
  // atan2 keeps full precision near 0 and 180 degrees, where acos of the dot does not,
  // and needs no normalised inputs.
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRadToDeg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  return angle(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}

}  // namespace hs
