/*
 * Runs tweens in a simulated world and compares the values, poses and callbacks they produce with
 * figures worked out by hand. A fixture holds the world, a car and the world's tween system; tests
 * start tweens through that system, step the world by a known number of frames, then read the
 * result. Time passes only when a test steps it, so a checkpoint is the sum of the steps before
 * it. Paths, eases and curves are also evaluated directly, without a world, where only their maths
 * matters.
 */
#include "engine/content/reflect.h"
#include "engine/log/log.h"
#include "engine/math/curve.h"
#include "engine/tween/tween_system.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hs::test {
namespace {

using ::testing::ElementsAreArray;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_LT(glm::length(actual - expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
      << ", " << expected.z << ")";
}

// The world must be declared before the two references, because members are initialised in
// declaration order and both are obtained from it.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : car(w->createObject("Car")), tweens(w->system<TweenSystem>()) {}

  // A float tween whose setter writes `value`, targeted at the car.
  Tween& tweenValue(float target, float duration) {
    // The getter and setter name no object, so it is setTarget that lets killTweensOf(car) and
    // isTweening(car) find this tween. The linear ease keeps values proportional to time: a
    // quarter of the way to 10 is 2.5. Both lambdas hold the fixture's pointer, so tests share the
    // one value and must reset it between cases.
    return tweens.to<float>([this] { return value; }, [this](float v) { value = v; }, target, duration)
        .setTarget(car)
        .setEase(Ease::Linear);
  }
  // Counts on a default frame of 1/60 s: 0.25 s is 15 frames. Rounding keeps a product just below
  // a whole number from losing a frame.
  void stepSeconds(double seconds) { w.step(int(std::lround(seconds * 60.0))); }

  TestWorld w;
  GameObject& car;
  TweenSystem& tweens;
  float value = 0.0f;
};

// ---- rotations ------------------------------------------------------------------------

struct TurnCase {
  const char* name;
  // Returns a reference so that the test can go on configuring the tween the system runs. The
  // lambdas below spell out the return type because a deduced one would be a Tween by value.
  std::function<Tween&(TweenSystem&, Transform&)> make;  // a 2 s turn about y
  // Signed degrees summed over the first second; negative means the yaw went down.
  float turnedAtMiddle;
  float turnedAtEnd;
};

class TweenTurns : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

// The yaw read back from a rotation wraps at 360, so the turn is summed frame by frame.
TEST_P(TweenTurns, TurnTheWayTheModeSays) {
  Transform& t = car.transform();
  float turned = 0.0f;
  float lastYaw = 0.0f;
  GetParam().make(tweens, t).setEase(Ease::Linear).onUpdate([&] {
    const float yaw = t.eulerAngles().y;
    // deltaAngle gives the shorter signed difference, so the sum is right only while a frame turns
    // by less than 180 degrees. The fastest case, 720 degrees over 120 frames, turns 6 per frame.
    turned += deltaAngle(lastYaw, yaw);
    lastYaw = yaw;
  });
  w.step(60);
  EXPECT_NEAR(turned, GetParam().turnedAtMiddle, 0.05f);
  w.step(60);
  EXPECT_NEAR(turned, GetParam().turnedAtEnd, 0.05f);
  EXPECT_FALSE(tweens.isTweening(t));
}

// A target of 270 separates the modes: Beyond360 goes the long way through 135, while Fast ends on
// the same heading by turning -90, through -45. The 450 of rotateBy is one and a quarter turns,
// which a yaw read only at the end would show as 90.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenTurns,
    ::testing::Values(
        TurnCase{"Beyond360TwoTurns",
                 [](TweenSystem& s, Transform& t) -> Tween& { return s.rotateTo(t, {0, 720, 0}, 2, RotateMode::Beyond360); },
                 360, 720},
        TurnCase{"Beyond360ThreeQuarters",
                 [](TweenSystem& s, Transform& t) -> Tween& { return s.rotateTo(t, {0, 270, 0}, 2, RotateMode::Beyond360); },
                 135, 270},
        TurnCase{"FastTakesTheShortWay",
                 [](TweenSystem& s, Transform& t) -> Tween& { return s.rotateTo(t, {0, 270, 0}, 2, RotateMode::Fast); },
                 -45, -90},
        TurnCase{"ByAddsWholeTurns",
                 [](TweenSystem& s, Transform& t) -> Tween& { return s.rotateBy(t, {0, 450, 0}, 2); }, 225, 450}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, RotateByTurnsAboutWorldOrOwnAxes) {
  struct Case { Space space; Vec3 forward; };
  // Nose down first; a yaw about the world's up then spins it in place, about its own up
  // (now pointing ahead) it swings the nose to the right.
  for (const Case& c : {Case{Space::World, {0, -1, 0}}, Case{Space::Self, {1, 0, 0}}}) {
    GameObject& o = w->createObject("Plane");
    o.transform().setEulerAngles({90, 0, 0});
    tweens.rotateBy(o.transform(), {0, 90, 0}, 0.5f, c.space);
    stepSeconds(0.5);
    expectNear(o.transform().forward(), c.forward);
  }
}

// ---- paths ----------------------------------------------------------------------------

// From the origin: 10 m ahead, 5 m right, 10 m back; 25 m in all.
const std::vector<Vec3> kWaypoints = {{0, 0, 10}, {5, 0, 10}, {5, 0, 0}};

struct PathCase {
  const char* name;
  PathType type;
  int loops;
  LoopType loopType;
  // Seconds per frame; a long one makes the mover pass several waypoints in a single update.
  double frameTime;
  std::vector<int> reached;
};

class TweenPaths : public TweenTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TweenPaths, ReportEachWaypointOnceEachTimeItIsReached) {
  const PathCase& c = GetParam();
  std::vector<int> reached;
  tweens.path(car.transform(), kWaypoints, 1.0f, c.type)
      .setEase(Ease::Linear)
      .setLoops(c.loops, c.loopType)
      .onWaypoint([&](int index) { reached.push_back(index); });
  // One frame more than the loops need, so rounding in the summed time cannot leave the tween
  // short. It also shows that nothing is reported after the end. For frames of 0.65 s this is 2 +
  // 1.
  w.step(int(std::ceil(c.loops / c.frameTime)) + 1, c.frameTime);
  EXPECT_THAT(reached, ElementsAreArray(c.reached));
  // A yoyo ends back at the origin only after an even number of loops, as in the one case here.
  expectNear(car.transform().position(), c.loopType == LoopType::Yoyo ? Vec3(0) : kWaypoints.back());
}

// The legs of 10, 5 and 10 m put the waypoints at 0.4, 0.6 and 1.0 of the path. A first frame of
// 0.65 s therefore passes two of them and must report both, in order. On the way there and back
// the far end is reported once at the turn, and the origin not at all, as it is the start and not
// a waypoint.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenPaths,
    ::testing::Values(PathCase{"Once", PathType::Linear, 1, LoopType::Restart, 1.0 / 60, {0, 1, 2}},
                      PathCase{"SmoothOnce", PathType::CatmullRom, 1, LoopType::Restart, 1.0 / 60, {0, 1, 2}},
                      PathCase{"FramesLongerThanLegs", PathType::Linear, 1, LoopType::Restart, 0.65, {0, 1, 2}},
                      PathCase{"Restarting", PathType::Linear, 2, LoopType::Restart, 1.0 / 60, {0, 1, 2, 0, 1, 2}},
                      PathCase{"ThereAndBack", PathType::Linear, 2, LoopType::Yoyo, 1.0 / 60, {0, 1, 2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, PathKeepsAnEvenSpeedOverLegsOfDifferentLengths) {
  std::vector<double> reachedAt;
  tweens.path(car.transform(), kWaypoints, 1.0f).setEase(Ease::Linear).onWaypoint([&](int) {
    reachedAt.push_back(w->time().time);
  });
  // The path is 25 m long and takes 1 s. After 0.2 s the mover has gone 5 m; after 0.5 s it has
  // gone 12.5 m, which is the 10 m leg and 2.5 m of the next.
  stepSeconds(0.2);
  expectNear(car.transform().position(), {0, 0, 5});
  stepSeconds(0.3);
  expectNear(car.transform().position(), {2.5f, 0, 10});
  stepSeconds(0.5);
  ASSERT_EQ(reachedAt.size(), 3u);
  // The tight tolerance works because the arrival times fall on whole frames: 10/25 s is frame 24,
  // 15/25 s is frame 36 and 25/25 s is frame 60.
  EXPECT_NEAR(reachedAt[0], 0.4, 1e-6);
  EXPECT_NEAR(reachedAt[1], 0.6, 1e-6);
  EXPECT_NEAR(reachedAt[2], 1.0, 1e-6);
}

TEST_F(TweenTest, SmoothPathPassesThroughItsWaypoints) {
  std::vector<Vec3> seen;
  tweens.path(car.transform(), kWaypoints, 1.0f, PathType::CatmullRom).setEase(Ease::Linear).onWaypoint([&](int) {
    seen.push_back(car.transform().position());
  });
  // At 1/60 s a frame covers at least 25/60 = 0.42 m, which is why the check below allows 0.6 m.
  w.step(61, 1.0 / 60);
  ASSERT_EQ(seen.size(), 3u);
  // Reported on the first frame at or past each one: within a frame's travel, the curve
  // being somewhat longer than the 25 m of straight legs.
  for (int i = 0; i < 3; ++i) expectNear(seen[i], kWaypoints[i], 0.6f);
  // The last waypoint gets the tight default tolerance, because a finished tween stands on its end
  // value rather than a frame's travel past it.
  expectNear(seen[2], kWaypoints[2]);
}

// An arch from the origin: leaves along +z, crosses over along +x, comes back down -z.
const std::vector<Vec3> kArch = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};

TEST(BezierPath, PointsLieWhereTheCurveIsAtThatShareOfItsLength) {
  struct Case {
    const char* name;
    // Includes the start point, unlike the list given to tweens.path. The first segment takes four
    // points and each further one three, since it shares its start with the previous end: seven
    // points make two segments.
    std::vector<Vec3> points;
    float fraction;
    Vec3 expected;
  };
  // In the crowded case half the parameter would give 12 / 8 = 1.5 m, while half the length is 6
  // m, so the two ways of moving cannot be confused.
  const Case cases[] = {
      {"start", kArch, 0.0f, {0, 0, 0}},
      {"end", kArch, 1.0f, {10, 0, 0}},
      // Symmetric, so half its length is half its parameter: (p0 + 3 p1 + 3 p2 + p3) / 8.
      {"middle of the arch", kArch, 0.5f, {5, 0, 7.5f}},
      // A straight line whose controls both sit at the start: the curve runs s^3 along it, but
      // a mover still goes by distance.
      {"crowded controls", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 12}}, 0.5f, {0, 0, 6}},
      {"second segment starts at the first one's end",
       {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {0, 0, 6}}, 0.5f, {0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(Path(c.points, PathType::CubicBezier).pointAt(c.fraction), c.expected, 0.05f);
  }
  // Two points cannot make up a cubic segment, which needs four.
  EXPECT_THROW(Path({{0, 0, 0}, {0, 0, 1}}, PathType::CubicBezier), std::invalid_argument);
}

TEST_F(TweenTest, BezierPathTweenFacesAlongTheCurveAndReportsEachPointOnce) {
  std::vector<int> reached;
  // The first arch point is left out because the mover's own position, the origin, supplies it.
  // The three that remain are two controls and the end point.
  tweens.path(car.transform(), {kArch.begin() + 1, kArch.end()}, 1.0f, PathType::CubicBezier, {PathMode::Full3D})
      .setEase(Ease::Linear)
      .onWaypoint([&](int index) { reached.push_back(index); });
  // A tiny first frame shows the heading at the start, where the curve leaves towards its first
  // control along +z. The next frame is shortened by the same amount, so the total is 0.5 s.
  w.step(1, 1e-4);
  expectNear(car.transform().forward(), {0, 0, 1});
  w.step(1, 0.5 - 1e-4);
  expectNear(car.transform().position(), {5, 0, 7.5f}, 0.05f);
  expectNear(car.transform().forward(), {1, 0, 0});
  expectNear(car.transform().up(), {0, 1, 0});
  w.step(1, 0.5);
  expectNear(car.transform().position(), {10, 0, 0});
  expectNear(car.transform().forward(), {0, 0, -1});
  // Only the segment's end is a waypoint, so it has index 0 and the controls are not reported.
  EXPECT_THAT(reached, ElementsAreArray({0}));
  EXPECT_THROW(tweens.path(car.transform(), {{0, 0, 1}}, 1.0f, PathType::CubicBezier), std::invalid_argument);
}

TEST_F(TweenTest, PathModesTurnTheMoverOnlyAboutTheirAxes) {
  // Up a straight slope along x: half a metre up for each metre across.
  const Vec3 slope = glm::normalize(Vec3(1, 0.5f, 0));
  struct Case {
    PathMode mode;
    Vec3 forward, up;
  };
  const Quat start = eulerToQuat({0, 30, 0});
  // The 30 degree yaw at the start shows which axes a mode takes over. Ignore leaves it alone;
  // Full3D points the nose up the slope and tilts up to match; TopDown2D drops the climb and keeps
  // only the heading; Sidescroller2D keeps forward on +z and lays the right axis along the path.
  const Case cases[] = {
      {PathMode::Ignore, forwardOf(start), {0, 1, 0}},
      {PathMode::Full3D, slope, glm::normalize(Vec3(-0.5f, 1, 0))},
      {PathMode::TopDown2D, {1, 0, 0}, {0, 1, 0}},
      {PathMode::Sidescroller2D, {0, 0, 1}, {-slope.y, slope.x, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enumNames(c.mode)[int(c.mode)]);
    car.transform().setPositionAndRotation(Vec3(0), start);
    tweens.path(car.transform(), {{10, 5, 0}}, 1.0f, PathType::Linear, {c.mode}).setEase(Ease::Linear);
    stepSeconds(0.5);
    expectNear(car.transform().forward(), c.forward);
    expectNear(car.transform().up(), c.up);
    if (c.mode == PathMode::Sidescroller2D) expectNear(car.transform().right(), slope);
    // The tween is only half done here and would go on moving the car during the next case.
    tweens.killAll();
  }
}

TEST_F(TweenTest, LookingAheadTurnsTheMoverBeforeTheCorner) {
  // 20 m: 10 along z, then 10 along x. At 0.45 the mover is 1 m short of the corner.
  for (float lookAhead : {0.0f, 0.1f}) {
    SCOPED_TRACE(lookAhead);
    car.transform().setPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
    // Looking ahead is a share of the path's length: 0.1 of 20 m is 2 m. From 9 m along, that is
    // the point 11 m along, 1 m past the corner. With 0 the mover faces along the leg it is on.
    tweens.path(car.transform(), {{0, 0, 10}, {10, 0, 10}}, 1.0f, PathType::Linear, {PathMode::Full3D, lookAhead})
        .setEase(Ease::Linear);
    w.step(1, 0.45);
    expectNear(car.transform().position(), {0, 0, 9});
    // Ahead by 2 m the mover looks at (1, 0, 10): half-way round the corner already.
    expectNear(car.transform().forward(), lookAhead > 0.0f ? glm::normalize(Vec3(1, 0, 1)) : Vec3(0, 0, 1));
    tweens.killAll();
  }
}

TEST_F(TweenTest, LocalPathMovesAndTurnsInTheParentsSpace) {
  GameObject& base = w->createObject("Base");
  base.transform().setPositionAndRotation({100, 0, 0}, eulerToQuat({0, 90, 0}));
  // Keeps the local pose, so the car starts at the base's origin. Keeping the world pose would
  // leave it 100 m from the base, and the path would begin there.
  car.transform().setParent(&base.transform(), false);
  tweens.localPath(car.transform(), {{0, 0, 10}}, 1.0f, PathType::Linear, {PathMode::Full3D}).setEase(Ease::Linear);
  stepSeconds(0.5);
  expectNear(car.transform().localPosition(), {0, 0, 5});
  expectNear(car.transform().position(), {105, 0, 0});  // the base's forward is world +x
  expectNear(car.transform().forward(), {1, 0, 0});
}

// ---- values, loops, counters ----------------------------------------------------------

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrCarryOn) {
  struct Case { LoopType type; float atOneAndAQuarter; float atEnd; };
  // A quarter into the second loop, Restart is at 0.25 again, Yoyo is on its way back at 1 - 0.25,
  // and Incremental adds to the first loop's end, 1 + 0.25. Three loops take Incremental to 3;
  // Yoyo ends at 1 because its third loop runs forwards.
  for (const Case& c : {Case{LoopType::Restart, 0.25f, 1.0f}, Case{LoopType::Yoyo, 0.75f, 1.0f},
                        Case{LoopType::Incremental, 1.25f, 3.0f}}) {
    SCOPED_TRACE(int(c.type));
    value = 0.0f;
    int steps = 0, completes = 0;
    tweenValue(1.0f, 1.0f).setLoops(3, c.type).onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
    stepSeconds(1.25);
    EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-4f);
    // Goes to 3.25 s, past the end at 3 s, so a repeated completion would be counted. The tween
    // must also be over before its callbacks' captured counters go out of scope.
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(value, c.atEnd);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, GameTimeTweenStandsStillAtTimeScaleZeroUnlessItIgnoresTheScale) {
  w->time().timeScale = 0.0f;
  GameObject& paused = w->createObject("Paused");
  GameObject& menu = w->createObject("Menu");
  tweens.moveTo(paused.transform(), {10, 0, 0}, 1.0f);
  tweens.moveTo(menu.transform(), {10, 0, 0}, 1.0f).setIgnoreTimeScale();
  stepSeconds(1.0);
  expectNear(paused.transform().position(), {0, 0, 0});
  // Standing still is not finishing: the tween stays active and could go on once the scale is
  // raised.
  EXPECT_TRUE(tweens.isTweening(paused));
  expectNear(menu.transform().position(), {10, 0, 0});
  EXPECT_FALSE(tweens.isTweening(menu));
}

TEST_F(TweenTest, CounterShowsThousandsSeparatorsAndEndsOnItsTarget) {
  struct Case { double target; const char* format; const char* last; const char* everyText; };
  for (const Case& c : {Case{12345, "N0", "12,345", "[0-9]{1,3}(,[0-9]{3})*"},
                        Case{1234.5, "N2", "1,234.50", "[0-9]{1,3}(,[0-9]{3})*\\.[0-9]{2}"}}) {
    std::vector<std::string> shown;
    tweens.countTo(0, c.target, 1.0f, [&](const std::string& text) { shown.push_back(text); }, c.format);
    stepSeconds(1.0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), c.last);
    // The pattern has to match the whole text. A group without a comma holds at most three digits,
    // so a frame showing 1234 instead of 1,234 fails.
    for (const std::string& text : shown) EXPECT_THAT(text, ::testing::MatchesRegex(c.everyText));
  }
}

// ---- kill, complete, restart, destruction ---------------------------------------------

TEST_F(TweenTest, KillingWithCompleteJumpsToTheEndAndCompletesOnce) {
  struct Case { bool complete; int loops; float valueAfterKill; int completes; };
  // Completing writes the target value and calls onComplete once, even for an endless tween (-1
  // loops), which would never complete by itself. A plain kill leaves the value where it was, 10 *
  // 0.25 = 2.5, and calls nothing.
  for (const Case& c : {Case{true, 1, 10.0f, 1}, Case{true, -1, 10.0f, 1}, Case{false, 1, 2.5f, 0}}) {
    value = 0.0f;
    int completes = 0;
    tweenValue(10.0f, 1.0f).setLoops(c.loops).onComplete([&] { ++completes; });
    stepSeconds(0.25);
    EXPECT_EQ(tweens.killTweensOf(car, c.complete), 1);
    EXPECT_FLOAT_EQ(value, c.valueAfterKill);
    value = -1.0f;  // nothing may write it again
    stepSeconds(2.0);
    EXPECT_EQ(value, -1.0f);
    EXPECT_EQ(completes, c.completes);
    EXPECT_FALSE(tweens.isTweening(car));
  }
}

TEST_F(TweenTest, RestartGoesBackToTheStartValuesAndPlaysAgain) {
  int starts = 0, completes = 0;
  tweens.moveTo(car.transform(), {10, 0, 0}, 1.0f).setEase(Ease::Linear).setId("slide")
      .onStart([&] { ++starts; }).onComplete([&] { ++completes; });
  stepSeconds(0.5);
  // The restart puts the start value back at once: the position is checked before another frame
  // runs.
  EXPECT_EQ(tweens.restartTweensOf("slide"), 1);
  expectNear(car.transform().position(), {0, 0, 0});
  stepSeconds(0.5);
  expectNear(car.transform().position(), {5, 0, 0});
  stepSeconds(0.5);
  expectNear(car.transform().position(), {10, 0, 0});
  // A restart does not report a second start, and the interrupted first run never completed, so
  // both counts are 1.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereItsTargetIsWhenTheDelayEnds) {
  tweens.moveTo(car.transform(), {10, 0, 0}, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
  stepSeconds(0.25);
  // Moved during the delay, to tell when the start value is read. From 6 the halfway point is 8; a
  // start read when the tween was made would give 5.
  car.transform().setPosition({6, 0, 0});
  stepSeconds(0.25);
  expectNear(car.transform().position(), {6, 0, 0});
  stepSeconds(0.5);
  expectNear(car.transform().position(), {8, 0, 0});
}

TEST_F(TweenTest, DestroyedTargetsTweenIsDroppedWithoutTouchingIt) {
  int writes = 0, completes = 0;
  // Tied to the car only by setTarget, whereas the move below works on the car's transform; both
  // have to go when the car does.
  tweens.to<float>([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f)
      .setTarget(car)
      .onComplete([&] { ++completes; });
  Tween& move = tweens.moveTo(car.transform(), {10, 0, 0}, 1.0f);
  TweenHandle handle = move;
  stepSeconds(0.25);
  w->destroy(car);
  w.step();  // destroyed at the end of this frame
  // Taken after the frame that destroys the car, since tweens may still write during that frame.
  const int writesBefore = writes;
  stepSeconds(1.0);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(handle.isActive());
}

TEST_F(TweenTest, ThrowingCallbackStopsOnlyItsOwnTween) {
  GameObject& other = w->createObject("Other");
  tweens.moveTo(car.transform(), {10, 0, 0}, 1.0f).onUpdate([] { throw std::runtime_error("boom"); });
  tweens.moveTo(other.transform(), {10, 0, 0}, 1.0f);
  // Has to exist before the frames run, because the exception is turned into a logged error while
  // stepping.
  log::Capture logged;
  stepSeconds(1.0);
  EXPECT_TRUE(logged.contains(log::Level::Error, "boom"));
  EXPECT_FALSE(tweens.isTweening(car));
  // Arriving at the full 10 m shows that the second tween kept being updated in and after the
  // frame where the first one threw.
  expectNear(other.transform().position(), {10, 0, 0});
}

// ---- sequences ------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlaysItsPartsInTurnAndReplaysThemEachLoop) {
  int openings = 0, calls = 0, completes = 0;
  Transform& t = car.transform();
  TweenSequence& s = tweens.sequence();
  // One loop lasts 2.5 s: the first move runs from 0 to 1 s with the scaling joined to its start,
  // the second callback comes at 1 s, the interval lasts until 1.5 s and the second move until 2.5
  // s. The two loops end at 5 s.
  s.appendCallback([&] { ++openings; })
      .append(tweens.moveTo(t, {10, 0, 0}, 1.0f).setEase(Ease::Linear))
      .join(tweens.scaleTo(t, {2, 2, 2}, 0.5f).setEase(Ease::Linear))
      .appendCallback([&] { ++calls; })
      .appendInterval(0.5f)
      .append(tweens.moveTo(t, {10, 0, 10}, 1.0f).setEase(Ease::Linear));
  s.setLoops(2).onComplete([&] { ++completes; });
  stepSeconds(0.5);
  expectNear(t.position(), {5, 0, 0});
  expectNear(t.localScale(), {2, 2, 2});
  stepSeconds(1.0);  // in the interval
  expectNear(t.position(), {10, 0, 0});
  EXPECT_EQ(calls, 1);
  stepSeconds(0.5);
  expectNear(t.position(), {10, 0, 5});
  stepSeconds(1.0);  // half a second into the second loop: back at the first move's start
  expectNear(t.position(), {5, 0, 0});
  // Now at 4.5 s; the second loop's later callback was due at 2.5 + 1 = 3.5 s.
  stepSeconds(1.5);
  EXPECT_EQ(openings, 2);
  EXPECT_EQ(calls, 2);
  stepSeconds(1.0);
  expectNear(t.position(), {10, 0, 10});
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tweens.isTweening(car));  // the parts are the sequence's, not the system's
}

// ---- eases and curves -----------------------------------------------------------------

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by index, so its values must run from 0 without gaps, in the order of their
  // names.
  for (std::size_t i = 0; i < enumNames(Ease{}).size(); ++i) {
    // Compared exactly, which a bare formula may miss: 2^(10(t - 1)), the shape of InExpo, gives
    // about 0.001 at 0, not 0.
    EXPECT_EQ(applyEase(Ease(i), 0.0f), 0.0f) << enumNames(Ease{})[i];
    EXPECT_EQ(applyEase(Ease(i), 1.0f), 1.0f) << enumNames(Ease{})[i];
  }
}

TEST(Ease, ShapesMatchTheirFormulas) {
  struct Case { Ease ease; float t; float expected; };
  // InOutQuart at 0.75, for example, is 1 - 8 * 0.25^4 = 0.96875. The last two cases leave the
  // range 0 to 1, so an ease must not be clamped to it.
  for (const Case& c : {Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutCubic, 0.5f, 0.875f},
                        Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InOutQuart, 0.75f, 0.96875f},
                        Case{Ease::InSine, 0.5f, 0.29289322f}, Case{Ease::InExpo, 0.5f, 0.03125f},
                        Case{Ease::InCirc, 0.5f, 0.13397460f}, Case{Ease::OutBounce, 0.5f, 0.765625f},
                        Case{Ease::InBack, 0.5f, -0.0876975f}, Case{Ease::OutElastic, 0.1f, 1.25f}})
    EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-5f) << enumNames(Ease{})[int(c.ease)];
}

TEST(CurveTest, HermitePiecesFollowTheTangentsAndHoldOutsideTheKeys) {
  const Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // With t = 0.25, 3t^2 - 2t^3 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(flat.evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep with level tangents
  const Curve straight({{1, 1, 1, 1}, {0, 0, 1, 1}});    // keys out of order
  EXPECT_NEAR(straight.evaluate(0.25f), 0.25f, 1e-6f);
  EXPECT_EQ(straight.evaluate(-3.0f), 0.0f);
  EXPECT_EQ(straight.evaluate(7.0f), 1.0f);
  // A curve without keys gives 0 instead of reading a first key that is not there.
  EXPECT_EQ(Curve().evaluate(0.5f), 0.0f);
}

TEST_F(TweenTest, CurveEasesATweenOverTheCurvesWholeTimeRange) {
  // The curve's 2 s are fitted to the tween's 1 s, so 0.25 s reads the curve at 0.5, a quarter of
  // its range. Read at 0.25 instead, it would give about 0.043.
  tweenValue(1.0f, 1.0f).setEase(Curve({{0, 0, 0, 0}, {2, 1, 0, 0}}));
  stepSeconds(0.25);
  EXPECT_NEAR(value, 0.15625f, 1e-4f);
}

// Gives the scene loader a component with a curve to fill in. The registration makes the type name
// in the content resolve to this class, and the name passed to field must match the content's key.
class CurveHolder : public Component {
  HS_COMPONENT(CurveHolder)
 public:
  Curve curve;
  void reflect(Reflector& r) override { r.field("curve", curve); }
};
HS_REGISTER_COMPONENT(CurveHolder);

TEST(CurveTest, ReadFromContentWithKeysInAnyOrder) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Ramp", "components": [{"type": "CurveHolder", "curve": {"keys": [
      {"time": 2, "value": 4, "inTangent": 2, "outTangent": 2},
      {"time": 0, "value": 0, "inTangent": 2, "outTangent": 2}]}}]}]})");
  const Curve& curve = w.object("Ramp").getComponent<CurveHolder>()->curve;
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.startTime(), 0.0f);
  EXPECT_NEAR(curve.evaluate(0.5f), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace hs::test
