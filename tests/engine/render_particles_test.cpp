/*
 * Runs one particle emitter in a small test world and checks how many particles it holds, where
 * they go and what quads they become. loadEmitter wraps a fragment of JSON fields into a
 * one-object scene; a test then moves or switches the emitter, steps the world in fixed frames and
 * reads the particles back. A move is made before the step that should see it, since that step
 * turns it into a trail or an inherited velocity. Particles made by emit() exist at once, without
 * a step.
 */
#include "engine/render/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hs::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Splices the fields in right after a comma, so they must hold at least one JSON entry and no
// trailing comma. The rotation is in degrees. The reference returned belongs to the world and must
// not be used once that is gone.
ParticleSystem& loadEmitter(TestWorld& w, const std::string& fields, Vec3 rotation = Vec3(0)) {
  w.load(R"({"objects": [{"name": "Emitter", "rotation": [)" + std::to_string(rotation.x) + "," +
         std::to_string(rotation.y) + "," + std::to_string(rotation.z) +
         R"(], "components": [{"type": "ParticleSystem", )" + fields + "}]}]}");
  return *w.object("Emitter").getComponent<ParticleSystem>();
}

struct CountCase {
  // Also the suffix of the test's name, so it must be unique in the table and a valid identifier
  // part.
  const char* name;
  std::string fields;
  QualityLevel quality;
  int frames;
  int expected;
  bool stillPlaying;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in CountCase's namespace;
// otherwise a failure prints the struct's raw bytes.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class ParticleCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ParticleCountTest, CountsParticlesOverTime) {
  const CountCase& k = GetParam();
  TestWorld w;
  w->system<Renderer>().setQuality(k.quality);
  ParticleSystem& p = loadEmitter(w, k.fields);
  w.step(k.frames, kFrame);
  EXPECT_EQ(p.particleCount(), k.expected);
  // Playing is separate from having particles: a one-shot burst past its duration reports false
  // while its 20 particles live on.
  EXPECT_EQ(p.isPlaying(), k.stillPlaying);
}

// The 10 s lifetime outlasts the longest run, 150 frames or 2.5 s, so in these cases the count is
// simply what was emitted.
const std::string kBurst = R"("rate": 0, "startLifetime": 10, "bursts": [{"time": 0, "count": 20}])";

// With a 1 s duration, 90 frames (1.5 s) catch the bursts at 0 s and 1 s: 2 x 20 = 40. The
// lifetime case runs 31 frames because 30 would land right on the 0.5 s limit, where rounding
// decides. Low quality halves a count (30 a second gives 15), Medium keeps three quarters (40
// gives 30), and the cap cuts 100 down to 25.
INSTANTIATE_TEST_SUITE_P(
    Emission, ParticleCountTest,
    ::testing::Values(
        CountCase{"BurstAtTheStart", kBurst, QualityLevel::High, 1, 20, true},
        CountCase{"BurstsRepeatEachCycle", kBurst + R"(, "duration": 1)", QualityLevel::High, 90, 40, true},
        CountCase{"BurstsOnceWithoutLooping", kBurst + R"(, "duration": 1, "looping": false)", QualityLevel::High, 150,
                  20, false},
        CountCase{"BurstParticlesDieAtTheirLifetime", R"("rate": 0, "startLifetime": 0.5, "bursts": [{"count": 20}])",
                  QualityLevel::High, 31, 0, true},
        CountCase{"EmissionOffStopsBursts", kBurst + R"(, "emitting": false)", QualityLevel::High, 60, 0, true},
        CountCase{"RatePerSecond", R"("rate": 30, "startLifetime": 10)", QualityLevel::High, 60, 30, true},
        CountCase{"EmissionOffStopsTheRate", R"("rate": 30, "emitting": false)", QualityLevel::High, 60, 0, true},
        CountCase{"LowQualityHalvesTheRate", R"("rate": 30, "startLifetime": 10)", QualityLevel::Low, 60, 15, true},
        CountCase{"LowQualityHalvesBursts", kBurst, QualityLevel::Low, 1, 10, true},
        CountCase{"MediumQualityThinsTheRate", R"("rate": 40, "startLifetime": 10)", QualityLevel::Medium, 60, 30,
                  true},
        CountCase{"CappedAtMaxParticles", R"("rate": 100, "startLifetime": 10, "maxParticles": 25)", QualityLevel::High,
                  60, 25, true},
        CountCase{"WaitsForPlayWithoutPlayOnAwake", kBurst + R"(, "playOnAwake": false)", QualityLevel::High, 30, 0,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystemTest, TheEmissionSwitchAndStopLeaveLiveParticlesAlone) {
  TestWorld w;
  ParticleSystem& p = loadEmitter(w, R"("rate": 60, "startLifetime": 10, "emitting": false)");
  w.step(30, kFrame);
  EXPECT_EQ(p.particleCount(), 0);
  p.emit(5);  // whatever the switch says
  EXPECT_EQ(p.particleCount(), 5);

  p.emitting = true;
  w.step(30, kFrame);
  EXPECT_EQ(p.particleCount(), 35);
  p.emitting = false;
  w.step(30, kFrame);
  EXPECT_EQ(p.particleCount(), 35);

  // Back on, so that only stop() can be what holds the count at 35.
  p.emitting = true;
  p.stop();
  w.step(30, kFrame);
  EXPECT_EQ(p.particleCount(), 35);
  p.play();
  w.step(30, kFrame);
  EXPECT_EQ(p.particleCount(), 65);
  p.stop(true);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST(ParticleSystemTest, ParticlesLeaveAlongTheEmittersForwardAndFallWithGravity) {
  TestWorld w;
  // Yawed right: forward is +x. No spread, so every particle takes the same path.
  ParticleSystem& p = loadEmitter(
      w, R"("rate": 0, "startSpeed": 4, "spreadAngle": 0, "gravity": [0, -10, 0], "startLifetime": 5)", Vec3(0, 90, 0));
  // Half a second at 4 m/s is 2 m along x, and gravity of 10 over that time gives a fall speed of
  // 5 m/s.
  p.emit(3);
  w.step(30, kFrame);
  ASSERT_EQ(p.particleCount(), 3);
  for (const Particle& particle : p.particles()) {
    EXPECT_NEAR(particle.position.x, 2.0f, 0.01f);
    EXPECT_NEAR(particle.position.z, 0.0f, 0.01f);
    // Half a second of falling: 1.25 m, give or take the step's rounding.
    EXPECT_NEAR(particle.position.y, -1.25f, 0.1f);
    // The speed comes out the same whether a step updates speed or position first; the height
    // shifts by about 0.04 m, so only that needs the wide tolerance.
    EXPECT_NEAR(particle.velocity.y, -5.0f, 1e-3f);
  }
}

struct TrailCase {
  const char* name;
  std::string fields;
  float widestGap;  // metres between neighbours along the path
};

void PrintTo(const TrailCase& c, std::ostream* out) { *out << c.name; }

class ParticleTrailTest : public ::testing::TestWithParam<TrailCase> {};

// A nitro flame behind a fast car: 2 m a frame is 120 m/s.
TEST_P(ParticleTrailTest, AFastEmitterLeavesAnEvenTrail) {
  const TrailCase& k = GetParam();
  TestWorld w;
  // With no start speed, x stays where each particle was born. The cap is out of reach: 600 a
  // second over 20 frames is 200 particles, and 4 a metre over 40 m is 160.
  ParticleSystem& p = loadEmitter(w, k.fields + R"(, "startSpeed": 0, "startLifetime": 10, "maxParticles": 1000)");
  Transform& emitter = w.object("Emitter").transform();
  for (int frame = 1; frame <= 20; ++frame) {
    // Moved before the step, so that the step has 2 m of path to fill. Births at the new position
    // alone would leave 2 m gaps.
    emitter.setPosition(Vec3(2.0f * float(frame), 0.0f, 0.0f));
    w.step(1, kFrame);
  }
  std::vector<float> xs;
  for (const Particle& particle : p.particles()) xs.push_back(particle.position.x);
  std::sort(xs.begin(), xs.end());
  ASSERT_GT(xs.size(), 100u);
  float widest = 0.0f;
  for (std::size_t i = 1; i < xs.size(); ++i) widest = std::max(widest, xs[i] - xs[i - 1]);
  EXPECT_LE(widest, k.widestGap + 1e-3f);
  EXPECT_GE(xs.front(), 0.0f - 1e-3f);  // none before the path began
  EXPECT_LE(xs.back(), 40.0f + 1e-3f);
}

// At 120 m/s, 600 a second is one every 0.2 m; 4 a metre is one every 0.25 m.
INSTANTIATE_TEST_SUITE_P(
    Emission, ParticleTrailTest,
    ::testing::Values(TrailCase{"ByTime", R"("rate": 600)", 0.2f},
                      TrailCase{"ByDistance", R"("rate": 0, "rateOverDistance": 4)", 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystemTest, SwitchedOnElsewhereTheEmitterDoesNotFillTheJump) {
  TestWorld w;
  ParticleSystem& p = loadEmitter(w, R"("rate": 0, "rateOverDistance": 10, "startSpeed": 0, "startLifetime": 10)");
  GameObject& object = w.object("Emitter");
  w.step(1, kFrame);
  object.setActive(false);
  w.step(1, kFrame);
  // Moved while inactive: taken as travel, 50 m at 10 a metre would call for 500 particles.
  object.transform().setPosition(Vec3(50.0f, 0.0f, 0.0f));
  object.setActive(true);
  w.step(1, kFrame);
  EXPECT_EQ(p.particleCount(), 0);
}

// The landing dust: the burst is restarted (switched off and on) on the frame the car lands.
TEST(ParticleSystemTest, ARestartedBurstTakesOnTheEmittersMotion) {
  TestWorld w;
  ParticleSystem& p = loadEmitter(w, R"("rate": 0, "startSpeed": 0, "inheritVelocity": 0.5, "startLifetime": 10,
      "playOnAwake": false, "looping": false, "bursts": [{"count": 3}])");
  GameObject& object = w.object("Emitter");
  // One metre a frame is 60 m/s. With playOnAwake off these frames emit nothing and only give the
  // emitter its motion.
  for (int frame = 1; frame <= 3; ++frame) {
    object.transform().setPosition(Vec3(float(frame), 0.0f, 0.0f));
    w.step(1, kFrame);
  }
  // No step runs between off and on, unlike in the jump test, and the motion from before has to
  // survive the restart.
  object.setActive(false);
  object.setActive(true);
  p.play();
  object.transform().setPosition(Vec3(4.0f, 0.0f, 0.0f));
  w.step(1, kFrame);
  ASSERT_EQ(p.particleCount(), 3);
  for (const Particle& particle : p.particles()) EXPECT_NEAR(particle.velocity.x, 30.0f, 0.5f);  // half of 60 m/s
}

// A car coming down off a jump: dust that took its fall along would be under the road at once.
TEST(ParticleSystemTest, DustKeepsTheEmittersMotionAlongTheGroundButNotItsFall) {
  TestWorld w;
  // Passed on like the rest, half of the fall would show as -15 m/s in y.
  ParticleSystem& p = loadEmitter(w, R"("rate": 0, "startSpeed": 0, "inheritVelocity": 0.5, "startLifetime": 10,
      "inheritVerticalVelocity": false, "playOnAwake": false, "looping": false, "bursts": [{"count": 3}])");
  GameObject& object = w.object("Emitter");
  for (int frame = 0; frame <= 2; ++frame) {
    object.transform().setPosition(Vec3(float(frame), -0.5f * float(frame), 0.0f));  // 60 m/s on, 30 m/s down
    w.step(1, kFrame);
  }
  p.play();
  object.transform().setPosition(Vec3(3.0f, -1.5f, 0.0f));
  w.step(1, kFrame);
  ASSERT_EQ(p.particleCount(), 3);
  for (const Particle& particle : p.particles()) {
    EXPECT_NEAR(particle.velocity.x, 30.0f, 0.5f);
    EXPECT_NEAR(particle.velocity.y, 0.0f, 1e-3f);
  }
}

TEST(ParticleSystemTest, SpreadStaysInsideTheCone) {
  TestWorld w;
  ParticleSystem& p = loadEmitter(w, R"("rate": 0, "spreadAngle": 25, "startSpeed": 1, "gravity": [0, 0, 0])");
  p.emit(200);
  float widest = 0.0f;
  // The emitter is not rotated, so kForward is the axis of its cone.
  for (const Particle& particle : p.particles()) widest = std::max(widest, angle(particle.velocity, kForward));
  EXPECT_LE(widest, 25.01f);
  EXPECT_GT(widest, 15.0f);  // and uses it
}

TEST(ParticleSystemTest, BillboardsFaceTheCameraWithTheirColourOverLife) {
  TestWorld w;
  ParticleSystem& p = loadEmitter(
      w, R"("rate": 0, "startSpeed": 0, "startLifetime": 1, "startSize": 2, "endSize": 2,
            "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0])");
  p.emit(2);
  // Half of the 1 s life, so each fading channel stands near 0.5 x 255 = 127.5.
  w.step(30, kFrame);
  // A camera yawed round to look back along -z, so that its axes are not the world's.
  Quat view = eulerToQuat(Vec3(0, 180, 0));
  const Mesh& quads = p.billboards(rightOf(view), upOf(view), true);
  ASSERT_EQ(quads.vertices.size(), 8u);
  ASSERT_EQ(quads.triangleCount(), 4);
  for (int t = 0; t < quads.triangleCount(); ++t) {
    Vec3 a = quads.vertices[quads.indices[t * 3]].position, b = quads.vertices[quads.indices[t * 3 + 1]].position,
         c = quads.vertices[quads.indices[t * 3 + 2]].position;
    // Front faces point back at the camera, against its forward.
    EXPECT_LT(glm::dot(glm::cross(b - a, c - a), forwardOf(view)), 0.0f) << "triangle " << t;
  }
  const Vertex& corner = quads.vertices[0];
  // A size of 2 reaches 1 to each side, which puts a corner sqrt(1 + 1) from the centre.
  EXPECT_NEAR(glm::length(corner.position - p.particles()[0].position), std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(corner.color[0], 127, 2);  // half way through life: half red, half blue
  EXPECT_NEAR(corner.color[2], 127, 2);
  EXPECT_NEAR(corner.color[3], 127, 2);
}

TEST(ParticleSystemTest, ColoursOverLifePassThroughEachKey) {
  TestWorld w;
  // Three evenly spread keys put the second at half of life. Blending only the first and last
  // would give blue and alpha of about 127 there, not 0 and 255, so those two channels show that
  // the middle key counts.
  ParticleSystem& p = loadEmitter(w, R"("rate": 0, "startSpeed": 0, "startLifetime": 1,
      "colorOverLife": [[1, 1, 1, 1], [1, 0.5, 0, 1], [1, 0, 0, 0]])");
  p.emit(1);
  w.step(30, kFrame);  // half way: the middle key
  Quat view = eulerToQuat(Vec3(0));
  const Vertex& corner = p.billboards(rightOf(view), upOf(view), false).vertices[0];
  EXPECT_NEAR(corner.color[0], 255, 2);
  EXPECT_NEAR(corner.color[1], 127, 3);
  EXPECT_NEAR(corner.color[2], 0, 2);
  EXPECT_NEAR(corner.color[3], 255, 2);
}

TEST(ParticleSystemTest, StretchedParticlesAreDrawnLongAlongTheirMotion) {
  TestWorld w;
  // Yawed right: the particle flies along +x, square across the view of a camera looking along +z.
  ParticleSystem& p = loadEmitter(
      w, R"("rate": 0, "startSpeed": 10, "spreadAngle": 0, "startSize": 0.2, "endSize": 0.2, "stretch": 0.1)",
      Vec3(0, 90, 0));
  p.emit(1);
  Quat view = eulerToQuat(Vec3(0));
  const Mesh& quad = p.billboards(rightOf(view), upOf(view), false);
  ASSERT_EQ(quad.vertices.size(), 4u);
  // The flight runs along the view's right axis, so the box round the corners measures the quad's
  // length in x and its width in y.
  Vec3 lo = quad.vertices[0].position, hi = lo;
  for (const Vertex& v : quad.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-3f);  // a tenth of a second at 10 m/s
  EXPECT_NEAR(hi.y - lo.y, 0.2f, 1e-3f);  // as wide as its size
}

}  // namespace
}  // namespace hs::test
