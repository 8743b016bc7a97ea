/*
 * Pins the conventions and edge cases of the math helpers: handedness and Euler order, look and
 * from-to rotations, interpolation, scalar and vector steps, smooth damping and hex colours.
 * Angles are in degrees. Rotations are mostly compared by the angle between them or by where they
 * send the axes, because a quaternion and its negative are the same turn. Parameterised tests run
 * one body over a table of cases, and the PrintTo overloads make those cases readable when a check
 * fails.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

// gtest would print these as raw bytes. Static, so another test file may have its own.
namespace glm {
// gtest finds PrintTo through the namespace of the argument's type, so this has to sit in glm.
static void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace hs {

// This stays outside the unnamed namespace below because lookup by argument type searches hs
// itself and would not see into it.
static void PrintTo(const Color& c, std::ostream* os) {
  *os << "Color{" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << "}";
}

namespace {

constexpr float kTight = 1e-5f;
// Looser than kTight because neighbouring floats just below 360 are already about 3e-5 apart.
constexpr float kDegreesTolerance = 1e-3f;

std::string show(Vec3 v) { return testing::PrintToString(v); }

// Bounds the length of the difference, not each axis. A NaN in either vector fails too, since it
// compares as not near.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = kTight) {
  EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
      << show(actual) << " vs " << show(expected);
}

bool isFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// ---- The handedness convention -------------------------------------------------------

TEST(Convention, PositiveTurnAboutUpGoesFromForwardToRight) {
  // The axis-angle, Euler and signed-angle routes must agree on the sign of the same quarter turn.
  expectNear(angleAxis(90.0f, kUp) * kForward, kRight);
  expectNear(forwardOf(eulerToQuat({0.0f, 90.0f, 0.0f})), kRight);
  EXPECT_FLOAT_EQ(signedAngle(kForward, kRight, kUp), 90.0f);
  EXPECT_FLOAT_EQ(signedAngle(kForward, -kRight, kUp), -90.0f);
}

// Single axes pin each sign; the pairs pin the order (roll, then pitch, then yaw, about
// world axes), since applying them in any other order moves forward or up elsewhere.
struct EulerFrame {
  // Pitch, yaw and roll, as turns about x, y and z.
  Vec3 degrees;
  // Where the rotation must send kForward; up below does the same for kUp.
  Vec3 forward;
  Vec3 up;
};

void PrintTo(const EulerFrame& c, std::ostream* os) { *os << "euler " << show(c.degrees); }

class EulerConvention : public testing::TestWithParam<EulerFrame> {};

TEST_P(EulerConvention, PlacesForwardAndUp) {
  const EulerFrame& c = GetParam();
  const Quat q = eulerToQuat(c.degrees);
  expectNear(forwardOf(q), c.forward);
  expectNear(upOf(q), c.up);
  // Right is up cross forward in this convention, so the third axis needs no column in the table.
  expectNear(rightOf(q), glm::cross(c.up, c.forward));
}

// In {90, 90, 0}, pitch first sends forward to -kUp and up to kForward; yaw then leaves -kUp alone
// and turns kForward to kRight. With yaw first, forward would end at kRight instead.
INSTANTIATE_TEST_SUITE_P(
    Math, EulerConvention,
    testing::Values(EulerFrame{{0, 90, 0}, kRight, kUp},          // yaw turns right
                    EulerFrame{{90, 0, 0}, -kUp, kForward},       // pitch tilts nose down
                    EulerFrame{{-90, 0, 0}, kUp, -kForward},
                    EulerFrame{{0, 0, 90}, kForward, -kRight},    // roll lifts the right side
                    EulerFrame{{90, 90, 0}, -kUp, kRight},        // pitch before yaw
                    EulerFrame{{0, 90, 90}, kRight, kForward},    // roll before yaw
                    EulerFrame{{90, 0, 90}, -kUp, -kRight}));     // roll before pitch

// ---- Euler read-back -----------------------------------------------------------------

class EulerRoundTrip : public testing::TestWithParam<Vec3> {};

// Several angle triples describe one rotation, so the result is turned back into a quaternion and
// compared as a rotation, not with the input angles.
TEST_P(EulerRoundTrip, ReadsBackTheSameRotationInRange) {
  const Quat q = eulerToQuat(GetParam());
  const Vec3 back = quatToEuler(q);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.0f) << show(back);
    EXPECT_LT(back[i], 360.0f) << show(back);
    // Negative zero passes the >= 0 check above, so its sign bit is tested separately.
    EXPECT_FALSE(std::signbit(back[i])) << show(back);
  }
  // A pitch past the vertical has to be read as one short of it with yaw and roll half a turn on:
  // {135, -45, 200} is the same rotation as {45, 135, 20}.
  EXPECT_TRUE(back.x <= 90.0f || back.x >= 270.0f) << show(back);
  EXPECT_NEAR(angleBetween(eulerToQuat(back), q), 0.0f, kDegreesTolerance) << show(back);
}

// The tiny negative angles guard the upper bound: -0.00001 + 360 rounds to exactly 360 in floats,
// which is out of range. The cases around 90 sit on and just beside gimbal lock.
INSTANTIATE_TEST_SUITE_P(
    Math, EulerRoundTrip,
    testing::Values(Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{-10, -20, -30}, Vec3{370, 725, -400},
                    Vec3{135, -45, 200}, Vec3{180, 0, 0}, Vec3{0, 180, 0}, Vec3{0, 0, 180},
                    Vec3{-0.00001f, 0, -0.00001f}, Vec3{90, 30, 20}, Vec3{-90, 30, 20},
                    Vec3{270, 0, 45}, Vec3{89.99f, 10, 5}, Vec3{90.01f, 10, 5},
                    Vec3{89.9999f, 45, 45}, Vec3{-89.9999f, 45, 45}, Vec3{90.00001f, 33, 77}));

// These triples are already in the range that read-back uses, pitch included, so here the angles
// themselves can be compared.
TEST(EulerReadBack, GivesBackCanonicalAnglesUnchanged) {
  for (Vec3 degrees : {Vec3{30, 200, 300}, Vec3{330, 10, 20}, Vec3{0, 359, 1}, Vec3{80, 90, 180}}) {
    expectNear(quatToEuler(eulerToQuat(degrees)), degrees, kDegreesTolerance);
  }
}

TEST(EulerReadBack, PutsTheWholeTurnInYawAtGimbalLock) {
  // Nose down, yaw and roll both spin about world up and cancel; nose up, they add.
  expectNear(quatToEuler(eulerToQuat({90, 30, 20})), {90, 10, 0}, kDegreesTolerance);
  // Yaw takes 30 + 20 = 50 here, against 30 - 20 = 10 for nose down, and a pitch of -90 reads as
  // 270.
  expectNear(quatToEuler(eulerToQuat({-90, 30, 20})), {270, 50, 0}, kDegreesTolerance);
}

// ---- Look and from-to rotations ------------------------------------------------------

struct LookCase {
  // Neither vector has to be of unit length, nor up at right angles to forward.
  Vec3 forward;
  Vec3 up;
};

void PrintTo(const LookCase& c, std::ostream* os) {
  *os << "forward " << show(c.forward) << " up " << show(c.up);
}

class LookRotation : public testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, PointsForwardWithUpAsCloseAsItCan) {
  const LookCase& c = GetParam();
  const Quat q = lookRotation(c.forward, c.up);
  const Vec3 forward = glm::normalize(c.forward);
  expectNear(forwardOf(q), forward);
  // Up as close as possible means: what is left of up once forward is taken out of it.
  expectNear(upOf(q), glm::normalize(projectOnPlane(c.up, forward)));
  EXPECT_NEAR(glm::length(q), 1.0f, kTight);
}

// In the last case forward is almost parallel to up, and only about 0.01 of up is left after
// projection. That remainder must still decide the roll.
INSTANTIATE_TEST_SUITE_P(Math, LookRotation,
                         testing::Values(LookCase{kForward, kUp}, LookCase{kRight, kUp},
                                         LookCase{{0, 0, -5}, kUp}, LookCase{{1, 1, 1}, kUp},
                                         LookCase{{1, -2, 0.5f}, {0, 3, 0}},
                                         LookCase{kForward, {1, 1, 0}},
                                         LookCase{{0, 1, 0.01f}, kUp}));

TEST(LookRotation, MatchesTheEulerTurnItDescribes) {
  EXPECT_NEAR(angleBetween(lookRotation(kRight), eulerToQuat({0, 90, 0})), 0.0f, kDegreesTolerance);
  EXPECT_NEAR(angleBetween(lookRotation(-kUp), eulerToQuat({90, 0, 0})), 0.0f, kDegreesTolerance);
}

TEST(LookRotation, DegenerateInputsGiveAUsableRotation) {
  // A zero vector gives no direction to face, and the result is exactly the identity.
  EXPECT_EQ(lookRotation(Vec3(0.0f)), Quat(1, 0, 0, 0));
  // Up is parallel to forward, nearly so, or zero, so it cannot settle the roll. Only the forward
  // direction and the unit length are checked.
  for (const LookCase& c : {LookCase{kUp, kUp}, LookCase{-kUp, kUp}, LookCase{{0, 1, 1e-5f}, kUp},
                            LookCase{{0, 2, 0}, {0, 1e-6f, 0}}, LookCase{kForward, Vec3(0.0f)}}) {
    const Quat q = lookRotation(c.forward, c.up);
    ASSERT_TRUE(isFinite(q)) << show(c.forward) << " up " << show(c.up);
    expectNear(forwardOf(q), glm::normalize(c.forward));
    EXPECT_NEAR(glm::length(q), 1.0f, kTight);
  }
}

// The tilted directions are about 0.57 degrees off the vertical, so a bound of 1 degree leaves
// room for that tilt but not for a different turn about the view axis.
TEST(LookRotation, LookingStraightUpMatchesLookingAlmostStraightUp) {
  // Otherwise a camera tracking a car through a loop would spin about its own view axis.
  EXPECT_LT(angleBetween(lookRotation(kUp), lookRotation({0, 1, 0.01f})), 1.0f);
  EXPECT_LT(angleBetween(lookRotation(-kUp), lookRotation({0, -1, 0.01f})), 1.0f);
}

TEST(FromToRotation, TurnsTheShortestWayOntoTheTarget) {
  struct Case {
    Vec3 from, to;
  };
  for (const Case& c : {Case{kForward, kRight}, Case{{2, 0, 0}, {0, 0, 3}}, Case{kForward, kForward},
                        Case{kForward, -kForward}, Case{{1, 2, 3}, {-2, -4, -6}}}) {
    const Quat q = fromToRotation(c.from, c.to);
    expectNear(q * glm::normalize(c.from), glm::normalize(c.to), 1e-4f);
    // Many rotations carry from onto to. The shortest one turns by exactly the angle between the
    // two vectors.
    EXPECT_NEAR(angleBetween(Quat(1, 0, 0, 0), q), angle(c.from, c.to), kDegreesTolerance);
  }
  EXPECT_EQ(fromToRotation(Vec3(0.0f), kRight), Quat(1, 0, 0, 0));
}

// For opposite directions every axis at right angles gives a half turn. Level directions must turn
// about up, which keeps them upright; from kUp to -kUp that axis is no use, so only the landing
// point is checked.
TEST(FromToRotation, TurnsRoundRatherThanFlippingOverForOppositeDirections) {
  EXPECT_NEAR(angleBetween(fromToRotation(kForward, -kForward), eulerToQuat({0, 180, 0})), 0.0f,
              kDegreesTolerance);
  expectNear(upOf(fromToRotation({1, 0, 1}, {-2, 0, -2})), kUp);
  expectNear(fromToRotation(kUp, -kUp) * kUp, -kUp);
}

// ---- Angles between and towards rotations --------------------------------------------

TEST(AngleBetween, MeasuresTheShortWayAndSmallAngles) {
  const Quat yaw10 = eulerToQuat({0, 10, 0});
  // From 10 to 350 is 340 degrees one way and 20 the other.
  EXPECT_NEAR(angleBetween(yaw10, eulerToQuat({0, 350, 0})), 20.0f, kDegreesTolerance);
  EXPECT_NEAR(angleBetween(yaw10, -yaw10), 0.0f, kDegreesTolerance);
  // An acos of the dot product cannot resolve this in floats.
  EXPECT_NEAR(angleBetween(Quat(1, 0, 0, 0), eulerToQuat({0, 0.01f, 0})), 0.01f, 1e-5f);
}

TEST(RotateTowards, StepsByTheLimitAndStopsOnTheTarget) {
  const Quat from = eulerToQuat({0, 350, 0});
  const Quat to = eulerToQuat({0, 10, 0});
  EXPECT_NEAR(angleBetween(rotateTowards(from, to, 5), eulerToQuat({0, 355, 0})), 0.0f,
              kDegreesTolerance);
  // Only 20 degrees remain and the limit is 25, so the target comes back exactly, with no rounding
  // from a blend.
  EXPECT_EQ(rotateTowards(from, to, 25), to);
  // A negative limit must not turn away from the target; the rotation stays where it was.
  EXPECT_NEAR(angleBetween(rotateTowards(from, to, -5), from), 0.0f, kDegreesTolerance);
}

TEST(Interpolation, BothTakeTheShortWayAndClampT) {
  const Quat yaw350 = eulerToQuat({0, 350, 0});
  const Quat yaw10 = eulerToQuat({0, 10, 0});
  // Both functions have the same signature, so one loop over their addresses covers them. Halfway
  // from 350 to 10 is 0 by the short way, the identity, and would be 180 by the long way.
  for (auto interpolate : {&lerpRotation, &slerpRotation}) {
    EXPECT_NEAR(angleBetween(interpolate(yaw350, yaw10, 0.5f), Quat(1, 0, 0, 0)), 0.0f,
                kDegreesTolerance);
    EXPECT_NEAR(angleBetween(interpolate(yaw350, yaw10, 2.0f), yaw10), 0.0f, kDegreesTolerance);
    EXPECT_NEAR(angleBetween(interpolate(yaw350, yaw10, -1.0f), yaw350), 0.0f, kDegreesTolerance);
    EXPECT_NEAR(glm::length(interpolate(yaw350, yaw10, 0.3f)), 1.0f, kTight);
  }
}

// A quarter of 120 degrees is 30. A normalised linear blend would give about 27.8, far outside the
// tolerance.
TEST(Interpolation, SlerpTurnsAtAnEvenRate) {
  const Quat to = eulerToQuat({0, 120, 0});
  EXPECT_NEAR(angleBetween(slerpRotation(Quat(1, 0, 0, 0), to, 0.25f), eulerToQuat({0, 30, 0})),
              0.0f, kDegreesTolerance);
}

// ---- Scalar helpers ------------------------------------------------------------------

struct Scalar3 {
  // The two arguments in call order, then the result: from and to for DeltaAngle, value and length
  // for Repeat and PingPong.
  float a, b, expected;
};

void PrintTo(const Scalar3& c, std::ostream* os) {
  *os << "(" << c.a << ", " << c.b << ") -> " << c.expected;
}

class DeltaAngle : public testing::TestWithParam<Scalar3> {};
TEST_P(DeltaAngle, IsTheShortestSignedTurn) {
  EXPECT_NEAR(deltaAngle(GetParam().a, GetParam().b), GetParam().expected, kTight);
}
// A half turn reads as +180 whichever way it is asked: 0 to -180 gives 180, and so does 0 to 540
// once a full turn is taken off.
INSTANTIATE_TEST_SUITE_P(Math, DeltaAngle,
                         testing::Values(Scalar3{0, 10, 10}, Scalar3{10, 0, -10},
                                         Scalar3{350, 10, 20}, Scalar3{10, 350, -20},
                                         Scalar3{-10, 10, 20}, Scalar3{720, 90, 90},
                                         Scalar3{0, 180, 180}, Scalar3{0, -180, 180},
                                         Scalar3{0, 540, 180}, Scalar3{30, 30, 0}));

class Repeat : public testing::TestWithParam<Scalar3> {};
TEST_P(Repeat, WrapsIntoZeroToLength) {
  EXPECT_NEAR(repeat(GetParam().a, GetParam().b), GetParam().expected, kTight);
}
// Unlike fmod, negative values wrap upwards: -7.5 + 9 = 1.5. The length itself wraps to 0, and
// -1e-7 must not come out as 360, which is what adding 360 in floats would round to.
INSTANTIATE_TEST_SUITE_P(Math, Repeat,
                         testing::Values(Scalar3{5, 3, 2}, Scalar3{-1, 3, 2}, Scalar3{-3, 3, 0},
                                         Scalar3{3, 3, 0}, Scalar3{-7.5f, 3, 1.5f},
                                         Scalar3{-1e-7f, 360, 0}));

class PingPong : public testing::TestWithParam<Scalar3> {};
TEST_P(PingPong, BouncesBetweenZeroAndLength) {
  EXPECT_NEAR(pingPong(GetParam().a, GetParam().b), GetParam().expected, kTight);
}
// The pattern repeats every two lengths: with length 3, 4 is on the way back at 6 - 4 = 2, and -4
// is the same as 2.
INSTANTIATE_TEST_SUITE_P(Math, PingPong,
                         testing::Values(Scalar3{1, 3, 1}, Scalar3{3, 3, 3}, Scalar3{4, 3, 2},
                                         Scalar3{6, 3, 0}, Scalar3{-1, 3, 1}, Scalar3{-4, 3, 2}));

TEST(AngleSteps, GoTheShortWayRound) {
  // The midpoint may come out as 360 or as 0, so it is compared as an angle.
  EXPECT_NEAR(deltaAngle(0.0f, lerpAngle(350, 10, 0.5f)), 0.0f, kTight);
  // t is clamped to 1 and the result is not wrapped: 350 + 20 = 370. moveTowardsAngle below
  // returns the target as it was given, 10, once it is within reach.
  EXPECT_FLOAT_EQ(lerpAngle(350, 10, 3.0f), 370.0f);
  EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 5), 355.0f);
  EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(ScalarSteps, ClampWhereTheyPromiseTo) {
  EXPECT_FLOAT_EQ(lerp(2, 4, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(lerp(2, 4, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(lerpUnclamped(2, 4, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(inverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(inverseLerp(2, 4, 9), 1.0f);
  // An empty range gives 0 where the plain formula would divide 0 by 0.
  EXPECT_FLOAT_EQ(inverseLerp(2, 2, 2), 0.0f);
  EXPECT_FLOAT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_FLOAT_EQ(moveTowards(0.0f, 2.0f, 3.0f), 2.0f);
}

TEST(Sign, CallsZeroPositive) {
  EXPECT_EQ(sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so its sign bit must not count.
  EXPECT_EQ(sign(-0.0f), 1.0f);
  EXPECT_EQ(sign(-2.0f), -1.0f);
}

TEST(Approximately, ToleratesFloatNoiseButNotRealDifferences) {
  EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(approximately(0.0f, 1e-7f));
  // The tolerance grows with the values: 0.5 is accepted at 100000, while 0.001 is refused at 1.
  // Near zero a small absolute allowance takes over, or 1e-7 would never match 0.
  EXPECT_TRUE(approximately(100000.0f, 100000.5f));
  EXPECT_FALSE(approximately(1.0f, 1.001f));
  EXPECT_FALSE(approximately(0.0f, 1e-3f));
}

// ---- Smooth damping ------------------------------------------------------------------

TEST(SmoothDamp, SettlesOnTheTargetWithoutPassingIt) {
  // velocity is state that smoothDamp reads and rewrites, so the same variable has to be passed on
  // every frame.
  float value = 0.0f, velocity = 0.0f;
  // 180 frames of 1/60 second are 3 seconds, ten times the smoothing time.
  for (int frame = 0; frame < 180; ++frame) {
    const float next = smoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_GE(next, value) << "frame " << frame;
    ASSERT_LE(next, 10.0f) << "frame " << frame;
    value = next;
  }
  EXPECT_NEAR(value, 10.0f, 0.01f);
}

TEST(SmoothDamp, LandsOnTheTargetWhenArrivingFast) {
  float velocity = 1000.0f;
  // 1000 units a second for 0.1 seconds would carry it far past 10. The result stops on the target
  // and the velocity is cleared, so the next frame does not start with leftover speed.
  EXPECT_EQ(smoothDamp(0.0f, 10.0f, velocity, 0.1f, 0.1f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

// With a frame time of zero, working out a speed as distance over time would be 0 / 0.
TEST(SmoothDamp, StaysFiniteOnAZeroFrame) {
  float velocity = 0.0f;
  EXPECT_EQ(smoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
  EXPECT_TRUE(std::isfinite(velocity));
}

TEST(SmoothDamp, VectorSpeedLimitBoundsTheLengthNotEachAxis) {
  Vec3 value(0.0f), velocity(0.0f);
  const float dt = 0.1f;
  for (int frame = 0; frame < 50; ++frame) {
    const Vec3 next = smoothDamp(value, Vec3(100, 100, 0), velocity, 0.5f, dt, 1.0f);
    // A limit of 1 on each axis would let this diagonal move at about 1.41, so the length of the
    // whole step is measured.
    ASSERT_LE(glm::length(next - value) / dt, 1.0f + 1e-4f) << "frame " << frame;
    value = next;
  }
  expectNear(glm::normalize(value), glm::normalize(Vec3(1, 1, 0)));
}

// ---- Vector helpers ------------------------------------------------------------------

TEST(VectorSteps, MoveTowardsStopsOnTheTarget) {
  expectNear(moveTowards(Vec3(0.0f), Vec3(10, 0, 0), 3.0f), {3, 0, 0});
  // (1, 2, 2) is exactly 3 long, so the step just reaches and the target is returned unchanged.
  EXPECT_EQ(moveTowards(Vec3(0.0f), Vec3(1, 2, 2), 3.0f), Vec3(1, 2, 2));
  // No distance and no step: normalising the difference here would divide by zero.
  EXPECT_EQ(moveTowards(Vec3(1.0f), Vec3(1.0f), 0.0f), Vec3(1.0f));
}

TEST(VectorSteps, ClampMagnitudeShortensOnlyLongVectors) {
  // The length is 5, so each component is scaled by 2 / 5.
  expectNear(clampMagnitude({3, 4, 0}, 2.0f), {1.2f, 1.6f, 0});
  EXPECT_EQ(clampMagnitude({3, 4, 0}, 5.0f), Vec3(3, 4, 0));
}

TEST(VectorSteps, ProjectOnPlaneRemovesTheNormalPart) {
  // The normal does not have to be of unit length.
  expectNear(projectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3});
  // A zero normal defines no plane, and the vector comes back as it was.
  EXPECT_EQ(projectOnPlane({1, 2, 3}, Vec3(0.0f)), Vec3(1, 2, 3));
}

// The cosine of 1e-4 radians is 1 - 5e-9, which rounds to 1 in floats, so an acos of the dot
// product would report no angle at all.
TEST(VectorAngles, AreExactNearZeroAndHalfATurn) {
  EXPECT_NEAR(angle({1, 0, 0}, {1, 1e-4f, 0}), 1e-4f * kRadToDeg, 1e-6f);
  EXPECT_NEAR(angle({2, 0, 0}, {-1, 1e-4f, 0}), 180.0f - 1e-4f * kRadToDeg, 1e-4f);
  EXPECT_FLOAT_EQ(angle({0, 0, 3}, {0, 5, 0}), 90.0f);
  EXPECT_EQ(angle(Vec3(0.0f), kUp), 0.0f);
}

// ---- Colours -------------------------------------------------------------------------

TEST(Color, ParsesHexWithAndWithoutAlpha) {
  EXPECT_EQ(Color::fromHex("#FF8000"), Color::fromBytes(255, 128, 0));
  // Lower-case digits are accepted, and the last pair is alpha: 40 in hex is 64. Without that pair
  // the colour is opaque.
  EXPECT_EQ(Color::fromHex("#ff800040"), Color::fromBytes(255, 128, 0, 64));
  EXPECT_EQ(Color::fromBytes(255, 0, 0), (Color{1, 0, 0, 1}));
}

TEST(Color, RejectsMalformedHex) {
  // A space or a plus sign is something strtol would accept, so each character has to be checked
  // as a digit. "FF8000FF0" has the nine characters of a full code with alpha, so the length alone
  // does not rule it out.
  for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF80000", "#GG8000", "#F 8000", "#+F8000",
                          "#FF8000FF00", "FF8000FF0"}) {
    EXPECT_FALSE(Color::fromHex(bad).has_value()) << bad;
  }
}

TEST(Color, LerpBlendsEveryChannelAndClamps) {
  const Color from{0, 0.2f, 1, 0};
  const Color to{1, 0.4f, 0, 1};
  const Color mid = Color::lerp(from, to, 0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.3f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  // t is clamped to 1, which must give the end colour exactly.
  EXPECT_EQ(Color::lerp(from, to, 2.0f), to);
}

}  // namespace
}  // namespace hs
