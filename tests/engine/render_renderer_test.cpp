/*
 * Checks what the renderer decides to draw, without a window, by loading a small scene, stepping
 * the world and reading the counts in stats(). Those counts describe the latest step, so a change
 * to an object, the quality level or the fog shows in them only after another step. The choice of
 * main camera and the sharing of meshes are asked for directly and need no step. Two plain
 * functions, closedBefore for fog and fitShadow for the shadow map, are tested on their own with
 * worked values.
 */
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_fit.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace hs::test {
namespace {

// Headless: everything up to the back end's draw calls runs.
class RendererTest : public ::testing::Test {
 protected:
  // The world is given the folder while it is still empty; the files are written here, before a
  // test loads a scene that refers to them with "@" paths.
  RendererTest() : w(content.path()) {
    std::filesystem::create_directories(content / "materials");
    std::filesystem::create_directories(content / "meshes");
    writePlain(content / "materials/crate.json", R"({"type": "Material", "color": "#806040"})");
    writePlain(content / "mirror.json", R"({"type": "RenderTexture", "width": 64, "height": 64})");
    writePlain(content / "meshes/tri.json",
               R"({"type": "MeshAsset", "positions": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "indices": [0, 1, 2]})");
  }
  Renderer& renderer() { return w->system<Renderer>(); }
  // Must stay declared before the world: members are built in this order and destroyed in reverse,
  // so the folder exists for as long as the world does.
  TempFolder content;
  TestWorld w;
};

TEST_F(RendererTest, DrawsWhatTheCameraSeesAndCullsTheRest) {
  w.load(R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Ahead", "position": [0, 0, 10],
     "components": [{"type": "MeshRenderer", "sharedMaterial": "@materials/crate.json"}]},
    {"name": "Aside", "position": [3, 0, 10],
     "components": [{"type": "MeshRenderer", "meshAsset": "@meshes/tri.json"}]},
    {"name": "Behind", "position": [0, 0, -10], "components": [{"type": "MeshRenderer"}]},
    {"name": "FarLeft", "position": [-200, 0, 10], "components": [{"type": "MeshRenderer"}]}]})");
  w.step();
  EXPECT_EQ(renderer().stats().views, 1);
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  // The default box has 12 triangles and the mesh from tri.json has one.
  EXPECT_EQ(renderer().stats().triangles, 12 + 1);
  EXPECT_EQ(renderer().stats().culled, 2);
  EXPECT_EQ(w.object("Ahead").getComponent<MeshRenderer>()->activeMaterial().color, *Color::fromHex("#806040"));

  // An inactive object counts as neither drawn nor culled. Aside and the moved Behind make the two
  // draw calls, and only FarLeft is still culled.
  w.object("Ahead").setActive(false);
  w.object("Behind").transform().setPosition(Vec3(0, 0, 5));
  w.step();
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  EXPECT_EQ(renderer().stats().culled, 1);

  w.object("Camera").getComponent<Camera>()->setEnabled(false);
  w.step();
  EXPECT_EQ(renderer().stats().views, 0);
  EXPECT_EQ(renderer().stats().drawCalls, 0);
}

TEST_F(RendererTest, SameShapesShareAMeshAndTheQualityLevelRebuildsRoundOnes) {
  w.load(R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Cylinder", "size": [1, 2, 1]}}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Cylinder", "size": [1, 2, 1]}}]},
    {"name": "C", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Cylinder", "size": [1, 3, 1]}}]}]})");
  // Asks again on each call, because a change of quality replaces the mesh. Equal pointers mean
  // that one mesh is shared, not just that two look alike.
  auto mesh = [&](const char* name) { return w.object(name).getComponent<MeshRenderer>()->currentMesh(); };
  EXPECT_EQ(mesh("A"), mesh("B"));
  EXPECT_NE(mesh("A"), mesh("C"));

  // Taken before the quality drops; the last check uses it again to show that the described mesh
  // is back at full detail.
  int high = mesh("A")->triangleCount();
  renderer().setQuality(QualityLevel::Low);
  EXPECT_LT(mesh("A")->triangleCount(), high);
  EXPECT_EQ(mesh("A"), mesh("B"));

  // Code may change the fields and ask again, or hand over geometry of its own.
  MeshRenderer& c = *w.object("C").getComponent<MeshRenderer>();
  // Setting the field does not rebuild anything by itself; refreshMesh() does, and then finds the
  // mesh that A and B already share.
  c.mesh.size = Vec3(1, 2, 1);
  c.refreshMesh();
  EXPECT_EQ(mesh("C"), mesh("A"));
  auto custom = std::make_shared<const Mesh>(makePlane(Vec2(1, 1)));
  // Geometry handed over this way is kept through quality changes until a null pointer brings back
  // the shape described by the fields.
  c.setMesh(custom);
  renderer().setQuality(QualityLevel::High);
  EXPECT_EQ(mesh("C"), custom);
  c.setMesh(nullptr);
  EXPECT_EQ(mesh("C")->triangleCount(), high);
}

// A 12-segment cylinder (44 triangles) with a 6-segment level from 20 m and a 4-segment one
// from 50 m (20 and 12 triangles), seen straight ahead.
struct LevelCase {
  const char* name;
  float distance;
  float scale;
  float fieldOfView;
  int triangles;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

// Takes WithParamInterface rather than TestWithParam, since the fixture already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class LevelOfDetailTest : public RendererTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelOfDetailTest, DrawsTheLevelForHowLargeTheMeshShows) {
  const LevelCase& c = GetParam();
  // The segment count is given outright, so the quality level has no say in the triangle counts: n
  // segments make 4n - 4.
  const auto cylinder = [](int segments) {
    return R"({"shape": "Cylinder", "size": [1, 1, 1], "segments": )" + std::to_string(segments) + "}";
  };
  // The levels are listed farthest first, so the right one has to be chosen by its "from" distance
  // and not by its place in the list.
  w.load(R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "fieldOfView": )" + std::to_string(c.fieldOfView) + R"(}]},
    {"name": "Barrel", "position": [0, 0, )" + std::to_string(c.distance) + R"(], "scale": [)" +
         std::to_string(c.scale) + ", " + std::to_string(c.scale) + ", " + std::to_string(c.scale) + R"(],
     "components": [{"type": "MeshRenderer", "mesh": )" + cylinder(12) + R"(,
      "lods": [{"from": 50, "mesh": )" + cylinder(4) + R"(}, {"from": 20, "mesh": )" + cylinder(6) + "}]}]}]}");
  w.step();
  EXPECT_EQ(renderer().stats().triangles, c.triangles);
}

// The results fit a distance divided by the scale and multiplied by tan(fov / 2) / tan(30°), so 60
// degrees leaves it as it is. Twice the size at 30 m counts as 15 m, and a 30 degree view at 30 m
// as about 14 m, both short of the level at 20 m. A 90 degree view at 15 m counts as about 26 m
// and is past it.
INSTANTIATE_TEST_SUITE_P(
    Distances, LevelOfDetailTest,
    ::testing::Values(LevelCase{"Near", 10, 1, 60, 44}, LevelCase{"JustShortOfTheFirstLevel", 19.5f, 1, 60, 44},
                      LevelCase{"PastTheFirstLevel", 25, 1, 60, 20}, LevelCase{"PastTheSecondLevel", 60, 1, 60, 12},
                      LevelCase{"TwiceTheSizeSwitchesTwiceAsFar", 30, 2, 60, 44},
                      LevelCase{"AZoomedCameraSwitchesFurther", 30, 1, 30, 44},
                      LevelCase{"AWideCameraSwitchesNearer", 15, 1, 90, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, ALevelNoPlainerThanTheMeshNearerIsPassedOver) {
  // Segments that follow the quality level: 10 at Low (36 triangles), 24 at High (92); the
  // level has 12 (44).
  w.load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Coin", "position": [0, 0, 30], "components": [{"type": "MeshRenderer",
     "mesh": {"shape": "Cylinder", "size": [1, 0.2, 1]},
     "lods": [{"from": 20, "mesh": {"shape": "Cylinder", "size": [1, 0.2, 1], "segments": 12}}]}]}]})");
  // The coin is past the 20 m mark in both halves of the test. At Low its own mesh is already
  // plainer than the level (36 against 44), so it stays; at High the level saves triangles (44
  // against 92).
  renderer().setQuality(QualityLevel::Low);
  w.step();
  EXPECT_EQ(renderer().stats().triangles, 36);
  renderer().setQuality(QualityLevel::High);
  w.step();
  EXPECT_EQ(renderer().stats().triangles, 44);
}

TEST_F(RendererTest, AStripThatCannotBeBuiltIsReportedAndDrawsNothing) {
  // Starts before the load, so the error is caught whether it is raised there or in the first
  // step.
  log::Capture logged;
  w.load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Track", "position": [0, 0, 5],
     "components": [{"type": "MeshRenderer", "mesh": {"shape": "Strip", "profile": [[-1, 0], [1, 0]], "path": [[0, 0, 0]]}}]}]})");
  w.step(3);
  EXPECT_TRUE(logged.contains(log::Level::Error, "Track: MeshRenderer: strip mesh: the path needs at least two points"));
  EXPECT_EQ(logged.lines().size(), 1u) << "reported once, not every frame";
  EXPECT_EQ(renderer().stats().drawCalls, 0);
}

TEST_F(RendererTest, TheMainCameraIsTheTaggedOneElseTheLastDrawnToTheScreen) {
  w.load(R"({"objects": [
    {"name": "Low", "components": [{"type": "Camera", "depth": -1}]},
    {"name": "High", "components": [{"type": "Camera", "depth": 3}]},
    {"name": "Mirror", "components": [{"type": "Camera", "depth": 9, "targetTexture": "@mirror.json"}]}]})");
  // Mirror has the greatest depth but draws to a texture, so it is passed over for High.
  EXPECT_EQ(renderer().mainCamera(), w.object("High").getComponent<Camera>());
  // The tag outranks depth: Low wins with -1 against 3.
  w.object("Low").setTag("MainCamera");
  EXPECT_EQ(renderer().mainCamera(), w.object("Low").getComponent<Camera>());
  // Mirror is still active here, and even as the last camera left it does not stand in as the main
  // one.
  w.object("Low").setActive(false);
  w.object("High").setActive(false);
  EXPECT_EQ(renderer().mainCamera(), nullptr);
}

TEST_F(RendererTest, AHeadlessRendererHasNoPixelsToCapture) {
  EXPECT_FALSE(renderer().drawsPixels());
  EXPECT_EQ(renderer().screenSize(), glm::ivec2(1280, 720));
  EXPECT_THROW(renderer().capture(), std::runtime_error);
  renderer().useHeadless({640, 480});
  EXPECT_EQ(renderer().screenSize(), glm::ivec2(640, 480));
}

TEST_F(RendererTest, LowQualityDrawsNothingBeyondItsDrawDistanceAndHeadlessRunsCastNoShadows) {
  // The far clip of 2000 m takes in both boxes, so the one at 900 m can only be lost to the draw
  // distance of the quality level.
  w.load(R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "farClip": 2000}]},
    {"name": "Sun", "rotation": [50, 0, 0], "components": [{"type": "DirectionalLight"}]},
    {"name": "Near", "position": [0, 0, 20], "components": [{"type": "MeshRenderer"}]},
    {"name": "Far", "position": [0, 0, 900], "components": [{"type": "MeshRenderer"}]}]})");
  w.step();
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  EXPECT_EQ(renderer().stats().shadowCasters, 0) << "no shadow map without pixels";
  renderer().setQuality(QualityLevel::Low);
  w.step();
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  EXPECT_EQ(renderer().stats().culled, 1);
}

TEST_F(RendererTest, NothingIsDrawnPastTheEndOfLinearFog) {
  // The two boxes stand on either side of the fog's end at 300 m and well within the far clip,
  // which leaves the fog as the only reason to drop one.
  w.load(R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "farClip": 2000}]},
    {"name": "Sky", "components": [{"type": "RenderSettings", "fog": {"mode": "Linear", "start": 50, "end": 300}}]},
    {"name": "Hazy", "position": [0, 0, 290], "components": [{"type": "MeshRenderer"}]},
    {"name": "Gone", "position": [0, 0, 320], "components": [{"type": "MeshRenderer"}]}]})");
  w.step();
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  EXPECT_EQ(renderer().stats().culled, 1);
  // Edited in place on the live component; the next step picks it up without a reload.
  w.object("Sky").getComponent<RenderSettings>()->fog.mode = FogMode::Exponential;
  w.step();
  EXPECT_EQ(renderer().stats().drawCalls, 2) << "exponential fog never quite hides: no cut";
}

struct ClosingCase {
  const char* name;
  FogSettings fog;
  FogSettings closed;  // within 400 m
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class FogClosingTest : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(FogClosingTest, FogThatWouldLeaveSurfacesShowingAtTheReachClosesInBeforeIt) {
  const FogSettings closed = closedBefore(GetParam().fog, 400.0f);
  EXPECT_EQ(closed.mode, GetParam().closed.mode);
  EXPECT_NEAR(closed.start, GetParam().closed.start, 1e-3f);
  EXPECT_NEAR(closed.end, GetParam().closed.end, 1e-3f);
  EXPECT_NEAR(closed.density, GetParam().closed.density, 1e-5f);
}

// Linear fog ending past 400 m is scaled as a whole: 150 to 1200 times 400 / 1200 gives 50 to 400.
// Exponential fog is thickened until 1/256 of a surface shows at 400 m: exp(-400 d) = 1/256 gives
// d = ln(256) / 400, about 0.0139. The squared kind takes the root of the logarithm first, about
// 0.0059. A density already above that, such as 0.05, is left alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, FogClosingTest,
    ::testing::Values(
        ClosingCase{"LinearBeyondScalesDown", {FogMode::Linear, {}, 150, 1200, 0}, {FogMode::Linear, {}, 50, 400, 0}},
        ClosingCase{"LinearWithinStays", {FogMode::Linear, {}, 10, 300, 0}, {FogMode::Linear, {}, 10, 300, 0}},
        ClosingCase{"ThinExponentialThickens", {FogMode::Exponential, {}, 0, 0, 0.001f},
                    {FogMode::Exponential, {}, 0, 0, std::log(256.0f) / 400.0f}},
        ClosingCase{"DenseExponentialStays", {FogMode::Exponential, {}, 0, 0, 0.05f},
                    {FogMode::Exponential, {}, 0, 0, 0.05f}},
        ClosingCase{"ThinSquaredThickens", {FogMode::ExponentialSquared, {}, 0, 0, 0.001f},
                    {FogMode::ExponentialSquared, {}, 0, 0, std::sqrt(std::log(256.0f)) / 400.0f}},
        ClosingCase{"OffStaysOff", {FogMode::Off, {}, 30, 300, 0.01f}, {FogMode::Off, {}, 30, 300, 0.01f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShadowFitTest, CoversWhatTheCameraSeesNearbyAndCastersAboveAndMovesInWholeTexels) {
  // Points the way the light travels, down from the sun, so subtracting it from a position moves
  // towards the sun.
  const Vec3 light = glm::normalize(Vec3(0.3f, -0.8f, 0.5f));
  const Vec3 eye(10, 3, -20), ahead = kForward;
  const ShadowFit fit = fitShadow(eye, ahead, light, 60.0f, 1024);
  // Drops w without dividing by it, which holds only while the shadow projection is orthographic
  // and w stays 1.
  auto clip = [&](const ShadowFit& f, Vec3 p) { return Vec3(f.viewProjection * Vec4(p, 1.0f)); };
  auto inside = [&](Vec3 c) { return std::abs(c.x) <= 1 && std::abs(c.y) <= 1 && std::abs(c.z) <= 1; };
  const Vec3 car = eye + ahead * 8.0f + Vec3(0, -2, 0);
  EXPECT_TRUE(inside(clip(fit, car)));
  EXPECT_TRUE(inside(clip(fit, eye + Vec3(30, -3, 50))));         // far to the side, near the shadow distance
  EXPECT_TRUE(inside(clip(fit, car - light * 60.0f)));           // a caster high up towards the sun
  EXPECT_FALSE(inside(clip(fit, eye + ahead * 200.0f)));         // well beyond it
  EXPECT_LT(clip(fit, car - light * 5.0f).z, clip(fit, car).z);  // nearer the sun, nearer in depth
  // The map spans 2 x 0.75 x 60 = 90 m over 1024 texels, about 0.088 m each.
  EXPECT_NEAR(fit.texelWorld, 2.0f * 0.75f * 60.0f / 1024.0f, 1e-4f);

  // A small move of the camera shifts the map by whole texels or not at all.
  for (float step : {0.01f, 0.03f, 0.4f, 1.7f}) {
    const ShadowFit moved = fitShadow(eye + Vec3(step, 0, step * 0.5f), ahead, light, 60.0f, 1024);
    // Clip space is 2 units wide, so 1024 / 2 turns a shift into texels. The car itself stands
    // still, so its shift is the map's own. The steps run from about a ninth of a texel to some 19
    // texels; a shift by a fraction would make shadow edges shimmer as the camera moves.
    const Vec2 shift = (Vec2(clip(moved, car)) - Vec2(clip(fit, car))) * (1024.0f / 2.0f);
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << step;
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << step;
  }
}

}  // namespace
}  // namespace hs::test
