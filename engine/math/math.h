#pragma once
// The game's numeric vocabulary on top of glm: the vector and quaternion types, and the
// handful of helpers gameplay code reaches for every frame (damping, angle wrapping,
// rotations from Euler angles, look directions).
//
// The world is left-handed: x right, y up, z forward. glm's formulas are handedness-free,
// so read in this frame they give:
//   - positive yaw (about +y) turns right: +z towards +x;
//   - positive pitch (about +x) tilts the nose down: +z towards -y;
//   - positive roll (about +z) lifts the right side: +x towards +y, i.e. banks left.
// Angles are degrees wherever they cross this API.

#include "engine/math/color.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace hs {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = glm::pi<float>();
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

// ---- Scalars -------------------------------------------------------------------------

float clamp01(float t);
float lerp(float a, float b, float t);           // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float value);  // clamped to [0, 1]; 0 when a == b
float moveTowards(float current, float target, float maxDelta);

// Wraps t into [0, length) for positive length, negatives included: repeat(-1, 3) == 2.
float repeat(float t, float length);
// Goes 0 -> length -> 0 as t grows by 2 * length; symmetric about 0.
float pingPong(float t, float length);

// Shortest signed turn from a to b, in (-180, 180].
float deltaAngle(float a, float b);
float lerpAngle(float a, float b, float t);  // t clamped; goes the short way round
float moveTowardsAngle(float current, float target, float maxDelta);

// Critically damped follow that reaches target in about smoothTime seconds without
// overshooting it. velocity is the caller's state, kept between frames.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

// 1 for zero, so that "sign(x) * magnitude" never collapses to nothing.
float sign(float value);
// Equal within float noise: absolute near zero, relative for large magnitudes.
bool approximately(float a, float b);

// ---- Vectors -------------------------------------------------------------------------

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);
Vec3 clampMagnitude(Vec3 v, float maxLength);
Vec3 projectOnPlane(Vec3 v, Vec3 normal);  // normal need not be unit; zero normal gives v

// Unsigned angle in [0, 180]; 0 if either vector is zero.
float angle(Vec3 from, Vec3 to);
// As angle(), signed by the turn about axis: signedAngle(kForward, kRight, kUp) == +90.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

// ---- Rotations -----------------------------------------------------------------------

Quat angleAxis(float degrees, Vec3 axis);  // zero axis gives identity

// Euler (pitch, yaw, roll) = (x, y, z) in degrees, applied roll first, then pitch, then
// yaw, all about world axes.
Quat eulerToQuat(Vec3 degrees);
// Inverse of eulerToQuat, each angle in [0, 360), pitch read back within +-90 (so in
// [0, 90] or [270, 360)). At pitch +-90, where yaw and roll turn about the same axis, the
// whole turn reads back as yaw and roll as 0.
Vec3 quatToEuler(Quat q);

// Rotation whose forward is along forward and whose up is as close to up as it can be.
// Zero forward gives identity; forward parallel to up gives fromToRotation(kForward, forward).
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
// Smallest rotation taking from's direction onto to's; identity if either is zero. For
// opposite directions, a half turn about the axis nearest up: a car turns round.
Quat fromToRotation(Vec3 from, Vec3 to);
// Turns from towards to by at most maxDegrees, never past to.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
// Angle of the rotation taking a to b, in [0, 180].
float angleBetween(Quat a, Quat b);
// Both take the short way round and clamp t to [0, 1]. lerpRotation is cheaper and
// good enough for small steps; slerpRotation turns at a constant rate.
Quat lerpRotation(Quat a, Quat b, float t);
Quat slerpRotation(Quat a, Quat b, float t);

Vec3 forwardOf(Quat q);
Vec3 rightOf(Quat q);
Vec3 upOf(Quat q);

}  // namespace hs
