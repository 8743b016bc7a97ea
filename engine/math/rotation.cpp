// The quaternion half of math.h: everything that turns Euler angles, directions and
// interpolations into rotations under the game's left-handed convention.

#include "engine/math/math.h"

#include <glm/gtx/norm.hpp>

#include <cmath>

namespace hs {
namespace {

const Quat kIdentity = glm::identity<Quat>();

float wrappedDegrees(float radians) { return repeat(radians * kRadToDeg, 360.0f); }

}  // namespace

Quat angleAxis(float degrees, Vec3 axis) {
  if (glm::length2(axis) == 0.0f) return kIdentity;
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat eulerToQuat(Vec3 degrees) {
  return angleAxis(degrees.y, kUp) * angleAxis(degrees.x, kRight) * angleAxis(degrees.z, kForward);
}

Vec3 quatToEuler(Quat q) {
  // Yaw and pitch are read off where the nose points, roll off the sides once yaw is known.
  const Vec3 forward = forwardOf(q);
  const float level = std::hypot(forward.x, forward.z);
  const float pitch = std::atan2(-forward.y, level);
  // Nose straight up or down: yaw and roll turn about the same axis, and the nose's heading
  // is rounding noise. Put the whole turn in yaw so that the read-back has no roll.
  const bool vertical = level < 1e-6f;
  const Vec3 right = rightOf(q);
  const float yaw = vertical ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z);
  // Roll is the turn from the right side of yaw alone to the body's own right side. Taking
  // it against the yaw actually chosen lets it absorb any error in that yaw.
  const Vec3 levelRight{std::cos(yaw), 0.0f, -std::sin(yaw)};
  const float roll = std::atan2(-glm::dot(levelRight, upOf(q)), glm::dot(levelRight, right));
  return {wrappedDegrees(pitch), wrappedDegrees(yaw), wrappedDegrees(roll)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  if (glm::length2(forward) == 0.0f) return kIdentity;
  const Vec3 f = glm::normalize(forward);
  // Built by hand rather than with glm::quatLookAtLH, which stops normalising the right
  // axis once forward is within a fraction of a degree of up and returns a skewed basis.
  // Below this the cross product is mostly rounding error and no right side is trustworthy.
  const Vec3 sideways = glm::cross(up, f);
  const float sidewaysLength = glm::length(sideways);
  if (sidewaysLength <= 1e-3f * glm::length(up)) return fromToRotation(kForward, f);
  const Vec3 right = sideways / sidewaysLength;
  return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
  if (glm::length2(from) == 0.0f || glm::length2(to) == 0.0f) return kIdentity;
  // Not glm::rotation: for opposite directions whose dot rounds to just above -1 + epsilon
  // it returns identity, and near opposite it loses precision. Turning from onto the
  // halfway direction is half the turn, and stays exact until the two cancel out.
  const Vec3 f = glm::normalize(from);
  const Vec3 halfway = f + glm::normalize(to);
  if (glm::length2(halfway) < 1e-12f) {
    // Opposite: any half turn about a perpendicular axis will do. Prefer the one closest
    // to up, so that a car told to face backwards turns round rather than flipping over.
    Vec3 axis = projectOnPlane(kUp, f);
    if (glm::length2(axis) < 1e-6f) axis = projectOnPlane(kRight, f);
    return angleAxis(180.0f, axis);
  }
  const Vec3 h = glm::normalize(halfway);
  return glm::normalize(Quat(glm::dot(f, h), glm::cross(f, h)));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float total = angleBetween(from, to);
  if (total <= maxDegrees) return to;
  return slerpRotation(from, to, maxDegrees / total);
}

float angleBetween(Quat a, Quat b) {
  Quat difference = glm::normalize(glm::conjugate(a) * b);
  // q and -q are the same rotation; the positive-w one is the short way to it.
  if (difference.w < 0.0f) difference = -difference;
  return glm::angle(difference) * kRadToDeg;
}

Quat lerpRotation(Quat a, Quat b, float t) {
  const Quat nearB = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(glm::lerp(a, nearB, clamp01(t)));
}

Quat slerpRotation(Quat a, Quat b, float t) { return glm::slerp(a, b, clamp01(t)); }

Vec3 forwardOf(Quat q) { return q * kForward; }
Vec3 rightOf(Quat q) { return q * kRight; }
Vec3 upOf(Quat q) { return q * kUp; }

}  // namespace hs
