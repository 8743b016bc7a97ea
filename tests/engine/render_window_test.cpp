// Drawing for real: OpenGL into a window (under Xvfb in CI, or SDL's offscreen driver), read
// back and checked pixel by pixel. Each test leaves its picture in the artefacts folder.

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/skid_marks.h"
#include "support/test_world.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace hs::test {
namespace {

std::filesystem::path artifactsFolder() {
  if (const char* env = std::getenv("HS_ARTIFACTS_DIR"); env && *env) return env;
  return std::filesystem::path(HS_CONTENT_DIR).parent_path() / "artifacts";
}

Vec3 toVec(std::array<std::uint8_t, 4> p) { return Vec3(p[0], p[1], p[2]) / 255.0f; }
Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

std::string describe(Vec3 c) {
  return "(" + std::to_string(int(c.x * 255 + 0.5f)) + ", " + std::to_string(int(c.y * 255 + 0.5f)) + ", " +
         std::to_string(int(c.z * 255 + 0.5f)) + ")";
}

// Colours match within a few steps of 8-bit rounding and rasteriser noise.
::testing::AssertionResult closeTo(Vec3 actual, Vec3 expected, float tolerance = 4.0f / 255.0f) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(actual[i] - expected[i]) > tolerance)
      return ::testing::AssertionFailure() << "pixel " << describe(actual) << ", expected " << describe(expected);
  return ::testing::AssertionSuccess();
}

// The scene shader's light, worked out here the long way: sRGB colours to linear light,
// hemisphere ambient, the sun's diffuse light and highlight, the tone curve, back to sRGB.
struct Light {
  Vec3 toLight;    // unit
  Vec3 sun;        // colour times intensity, as content gives it (sRGB colour)
  Vec3 sky, ground;  // ambient colours, sRGB
};

Vec3 toLinear(Vec3 c) { return c * c; }

Vec3 shade(Vec3 color, Vec3 normal, Vec3 toCamera, const Light& light, float roughness = 0.7f,
           Vec3 emission = Vec3(0.0f)) {
  const Vec3 albedo = toLinear(color);
  const Vec3 hemisphere = glm::mix(toLinear(light.ground), toLinear(light.sky), 0.5f + 0.5f * normal.y);
  Vec3 lit = albedo * hemisphere;
  const float facing = glm::dot(normal, light.toLight);
  if (facing > 0.0f) {
    const Vec3 h = glm::normalize(light.toLight + toCamera);
    const float shininess = std::exp2(11.0f * (1.0f - roughness));
    const float highlight = (shininess + 8.0f) * 0.0398f * std::pow(std::max(glm::dot(normal, h), 0.0f), shininess);
    const float fresnel = 0.04f + (std::max(1.0f - roughness, 0.04f) - 0.04f) *
                                      std::pow(1.0f - std::max(glm::dot(h, toCamera), 0.0f), 5.0f);
    lit += (albedo + Vec3(fresnel * highlight)) * toLinear(light.sun) * facing;
  }
  lit += toLinear(emission);
  const float shoulder = 0.6f, room = 1.0f - shoulder;
  for (int i = 0; i < 3; ++i) {
    const float over = std::max(lit[i] - shoulder, 0.0f);
    lit[i] = std::min(lit[i], shoulder) + room * over / (over + room);
  }
  return glm::sqrt(lit);
}

class RenderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      window = platform::Window::open({.title = "render test", .width = 320, .height = 240, .vsync = false});
    } catch (const platform::WindowError& e) {
      GTEST_SKIP() << "no display to open a window on (" << e.what() << "); window tests skipped";
    }
    w = std::make_unique<TestWorld>(content.path());
    renderer().useWindow(*window);
  }

  Renderer& renderer() { return (*w)->system<Renderer>(); }
  Camera& camera(const char* path = "Camera") { return *w->object(path).getComponent<Camera>(); }

  // Draws a frame and takes a screenshot, kept as an artefact; the checks then read the
  // picture back from the file.
  Bitmap frame(const std::string& artefact) {
    w->step();
    std::filesystem::create_directories(artifactsFolder());
    const std::filesystem::path file = artifactsFolder() / ("render_" + artefact + ".png");
    renderer().saveScreenshot(file);
    return loadBitmap(file);
  }
  // The colour where the camera shows a world point.
  Vec3 at(const Bitmap& shot, Vec3 world, const char* cameraPath = "Camera") {
    Vec3 s = camera(cameraPath).worldToScreenPoint(world);
    EXPECT_GT(s.z, 0.0f);
    int x = int(s.x), y = shot.height - 1 - int(s.y);  // screen points count from the bottom
    EXPECT_TRUE(x >= 0 && x < shot.width && y >= 0 && y < shot.height) << "off screen: " << s.x << ", " << s.y;
    return toVec(shot.pixel(std::clamp(x, 0, shot.width - 1), std::clamp(y, 0, shot.height - 1)));
  }

  TempFolder content;  // before the window and the world: it outlives both
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<TestWorld> w;
};

// A red box, turned a little, on a green plane, lit from the front left and above, in fog.
constexpr const char* kFixtureScene = R"({"objects": [
  {"name": "Camera", "position": [0, 4, -10], "rotation": [12, 0, 0],
   "components": [{"type": "Camera", "clearColor": "#8090a0", "farClip": 500}]},
  {"name": "Sun", "rotation": [40, 30, 0],
   "components": [{"type": "DirectionalLight", "color": [0.77, 0.77, 0.77], "intensity": 1,
    "ambientColor": [0.3, 0.3, 0.3], "groundColor": [0.2, 0.2, 0.2]}]},
  {"name": "Settings", "components": [{"type": "RenderSettings",
   "fog": {"mode": "Linear", "color": [0.6, 0.65, 0.7], "start": 12, "end": 120}}]},
  {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Plane", "size": [400, 0, 400]},
   "material": {"color": [0.2, 0.6, 0.25]}}]},
  {"name": "Box", "position": [0, 1, 0], "rotation": [0, 25, 0], "components": [{"type": "MeshRenderer", "mesh": {"shape": "Box", "size": [2, 2, 2]},
   "material": {"color": [0.9, 0.25, 0.2]}}]}]})";

TEST_F(RenderWindowTest, TheBoxShowsLitWhereTheCameraProjectsItAndFogTintsTheFarGround) {
  w->load(kFixtureScene);
  Bitmap shot = frame("fixture_scene");
  ASSERT_EQ(shot.width, renderer().screenSize().x);

  const Light light{-w->object("Sun").transform().forward(), Vec3(0.77f), Vec3(0.3f), Vec3(0.2f)};
  const Vec3 eye = w->object("Camera").transform().position();
  auto lit = [&](Vec3 color, Vec3 normal, Vec3 point) { return shade(color, normal, glm::normalize(eye - point), light); };
  const Vec3 red(0.9f, 0.25f, 0.2f);
  const Vec3 ground = lit(Vec3(0.2f, 0.6f, 0.25f), kUp, Vec3(-3, 0, -3));
  const Vec3 fog(0.6f, 0.65f, 0.7f);

  // The box's front and top faces, about 9.5 m away: nearer than the fog starts. The front
  // one is shaded by its turned normal.
  const Transform& box = w->object("Box").transform();
  const Vec3 frontNormal = box.rotation() * -kForward;
  for (Vec3 onFront : {Vec3(0, 0, -1), Vec3(0.6f, -0.5f, -1)}) {
    const Vec3 point = box.transformPoint(onFront);
    EXPECT_TRUE(closeTo(at(shot, point), lit(red, frontNormal, point)));
  }
  const Vec3 top = box.transformPoint(Vec3(0, 1, 0));
  EXPECT_TRUE(closeTo(at(shot, top), lit(red, kUp, top)));
  // Beside it, the ground.
  EXPECT_TRUE(closeTo(at(shot, Vec3(-3, 0, -3)), ground));

  // Far ground fades into the fog by its distance: (end - d) / (end - start) of it is left.
  for (Vec3 far : {Vec3(-8, 0, 50), Vec3(10, 0, 90)}) {
    float d = glm::distance(far, w->object("Camera").transform().position());
    float left = (120.0f - d) / (120.0f - 12.0f);
    Vec3 seen = at(shot, far);
    EXPECT_TRUE(closeTo(seen, glm::mix(fog, ground, left), 6.0f / 255.0f)) << "at " << d << " m";
    EXPECT_LT(glm::distance(seen, fog), glm::distance(ground, fog));
  }
  // Above the horizon, the camera's clear colour.
  EXPECT_TRUE(closeTo(toVec(shot.pixel(shot.width / 2, 2)), rgb(*Color::fromHex("#8090a0"))));
}

struct FogCase {
  const char* name;
  const char* settings;  // the RenderSettings fields
  float (*visibility)(float distance);
};

void PrintTo(const FogCase& c, std::ostream* out) { *out << c.name; }

class FogModeTest : public RenderWindowTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogModeTest, FadesTheGroundIntoTheFogColourByDistance) {
  writePlain(content / "haze.json",
             R"({"type": "FogPreset", "mode": "ExponentialSquared", "color": [0.6, 0.65, 0.7], "density": 0.025})");
  w->load(std::string(R"({"objects": [
    {"name": "Camera", "position": [0, 3, 0], "rotation": [10, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Settings", "components": [{"type": "RenderSettings", )") + GetParam().settings + R"(}]},
    {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Plane", "size": [400, 0, 400]},
     "material": {"color": [0.2, 0.6, 0.25], "unlit": true}}]}]})");
  Bitmap shot = frame(std::string("fog_") + GetParam().name);
  const Vec3 ground(0.2f, 0.6f, 0.25f), fog(0.6f, 0.65f, 0.7f);
  for (float z : {8.0f, 20.0f, 45.0f}) {
    Vec3 point(0.5f, 0, z);
    float d = glm::distance(point, Vec3(0, 3, 0));
    EXPECT_TRUE(closeTo(at(shot, point), glm::mix(fog, ground, GetParam().visibility(d)), 6.0f / 255.0f)) << d << " m";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FogModeTest,
    ::testing::Values(
        FogCase{"Off", R"("fog": {"mode": "Off"})", [](float) { return 1.0f; }},
        FogCase{"Linear", R"("fog": {"mode": "Linear", "color": [0.6, 0.65, 0.7], "start": 10, "end": 60})",
                [](float d) { return std::clamp((60.0f - d) / 50.0f, 0.0f, 1.0f); }},
        FogCase{"Exponential", R"("fog": {"mode": "Exponential", "color": [0.6, 0.65, 0.7], "density": 0.03})",
                [](float d) { return std::exp(-0.03f * d); }},
        FogCase{"ExponentialSquaredFromAPreset", R"("fogPreset": "@haze.json")",
                [](float d) { return std::exp(-(0.025f * d) * (0.025f * d)); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct MaterialCase {
  const char* name;
  const char* material;
  Vec3 expected;  // over a clear colour of (0.2, 0.4, 0.6), lit as kCardLight, seen head-on
};

const Light kCardLight{-kForward, Vec3(0.71f), Vec3(0.5f), Vec3(0.5f)};

void PrintTo(const MaterialCase& c, std::ostream* out) { *out << c.name; }

class MaterialLookTest : public RenderWindowTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialLookTest, ShowsTheMaterialOverTheBackground) {
  w->load(std::string(R"({"objects": [
    {"name": "Camera", "position": [0, 0, -5], "components": [{"type": "Camera", "clearColor": [0.2, 0.4, 0.6]}]},
    {"name": "Sun", "components": [{"type": "DirectionalLight", "color": [0.71, 0.71, 0.71], "intensity": 1,
     "ambientColor": [0.5, 0.5, 0.5], "groundColor": [0.5, 0.5, 0.5]}]},
    {"name": "Card", "rotation": [-90, 0, 0], "components": [{"type": "MeshRenderer",
     "mesh": {"shape": "Plane", "size": [2, 0, 2]}, "material": )") + GetParam().material + "}]}]}");
  Bitmap shot = frame(std::string("material_") + GetParam().name);
  EXPECT_TRUE(closeTo(at(shot, Vec3(0, 0, 0)), GetParam().expected));
  EXPECT_TRUE(closeTo(at(shot, Vec3(0, 1.6f, 0)), Vec3(0.2f, 0.4f, 0.6f)));  // beside the card
}

INSTANTIATE_TEST_SUITE_P(
    Looks, MaterialLookTest,
    ::testing::Values(
        MaterialCase{"Lit", R"({"color": [0.8, 0.4, 1]})", shade(Vec3(0.8f, 0.4f, 1.0f), -kForward, -kForward, kCardLight)},
        MaterialCase{"Glossy", R"({"color": [0.8, 0.4, 1], "roughness": 0.2})",
                     shade(Vec3(0.8f, 0.4f, 1.0f), -kForward, -kForward, kCardLight, 0.2f)},
        MaterialCase{"Unlit", R"({"color": [0.8, 0.4, 1], "unlit": true})", Vec3(0.8f, 0.4f, 1.0f)},
        MaterialCase{"Emission", R"({"color": [0.4, 0.4, 0.4], "emission": [0.5, 0.1, 0]})",
                     shade(Vec3(0.4f), -kForward, -kForward, kCardLight, 0.7f, Vec3(0.5f, 0.1f, 0.0f))},
        MaterialCase{"Transparent", R"({"color": [1, 1, 0, 0.25], "unlit": true, "blend": "Transparent"})",
                     glm::mix(Vec3(0.2f, 0.4f, 0.6f), Vec3(1, 1, 0), 0.25f)},
        MaterialCase{"Additive", R"({"color": [0.5, 0.2, 0.1, 1], "unlit": true, "blend": "Additive"})",
                     Vec3(0.7f, 0.6f, 0.7f)}),
    [](const auto& info) { return std::string(info.param.name); });

// Copies of one mesh drawn at different scales: a stretched copy's slope tilts, and its light
// must follow the tilted face, not the mesh's own normal turned by the stretch.
class ScaledCopyTest : public RenderWindowTest, public ::testing::WithParamInterface<Vec3> {};

TEST_P(ScaledCopyTest, AScaledWedgeIsLitByTheNormalOfItsSlopeAsDrawn) {
  const Vec3 scale = GetParam();
  w->load(R"({"objects": [
    {"name": "Camera", "position": [0, 1, -9], "components": [{"type": "Camera", "clearColor": [0.2, 0.4, 0.6]}]},
    {"name": "Sun", "rotation": [30, -20, 0], "components": [{"type": "DirectionalLight", "color": [0.8, 0.8, 0.8],
     "intensity": 1, "ambientColor": [0.3, 0.3, 0.3], "groundColor": [0.1, 0.1, 0.1]}]},
    {"name": "Wedge", "scale": [)" + std::to_string(scale.x) + ", " + std::to_string(scale.y) + ", " +
          std::to_string(scale.z) + R"(], "components": [{"type": "MeshRenderer",
     "mesh": {"shape": "Wedge", "size": [2, 2, 2]}, "material": {"color": [0.9, 0.8, 0.3]}}]}]})");
  Bitmap shot = frame("scaled_wedge_" + std::to_string(int(scale.x * 10)) + "_" + std::to_string(int(scale.y * 10)) +
                      "_" + std::to_string(int(scale.z * 10)));
  // The slope of the unit wedge faces up and towards -z; a scale divides a normal's parts.
  const Vec3 normal = glm::normalize(Vec3(0.0f, 1.0f, -1.0f) / scale);
  const Light light{-w->object("Sun").transform().forward(), Vec3(0.8f), Vec3(0.3f), Vec3(0.1f)};
  const Vec3 eye = w->object("Camera").transform().position();
  const Vec3 middle(0.0f);  // the slope runs through the wedge's centre
  EXPECT_TRUE(closeTo(at(shot, middle), shade(Vec3(0.9f, 0.8f, 0.3f), normal, glm::normalize(eye - middle), light)));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledCopyTest,
                         ::testing::Values(Vec3(1.0f), Vec3(2.0f), Vec3(1.0f, 1.0f, 3.0f), Vec3(2.0f, 0.5f, 1.0f)),
                         [](const auto& info) {
                           const Vec3 s = info.param * 10.0f;
                           return "Tenths" + std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)) + "x" +
                                  std::to_string(int(s.z));
                         });

TEST_F(RenderWindowTest, TheSkyFadesIntoTheFogAtTheHorizonWhereTheFoggedGroundMeetsIt) {
  w->load(R"({"objects": [
    {"name": "Camera", "position": [0, 2, 0], "components": [{"type": "Camera", "clearColor": "#ff00ff",
     "fieldOfView": 60, "farClip": 3000}]},
    {"name": "Settings", "components": [{"type": "RenderSettings",
     "fog": {"mode": "Linear", "color": [0.8, 0.75, 0.7], "start": 10, "end": 100},
     "sky": {"mode": "Procedural", "zenith": [0.1, 0.3, 0.8], "horizon": [0.6, 0.7, 0.9], "clouds": 0}}]},
    {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Plane", "size": [4000, 0, 4000]},
     "material": {"color": [0.2, 0.5, 0.2], "unlit": true}}]}]})");
  Bitmap shot = frame("sky_and_fog");
  const Vec3 fog(0.8f, 0.75f, 0.7f);
  const int middle = shot.width / 2, horizon = shot.height / 2;
  auto row = [&](int y) { return toVec(shot.pixel(middle, y)); };
  // Just above and just below the horizon: both the fog colour, so no line between them.
  EXPECT_TRUE(closeTo(row(horizon - 3), fog, 6.0f / 255.0f));
  EXPECT_TRUE(closeTo(row(horizon + 2), fog, 6.0f / 255.0f));
  // Higher up, the sky turns from the haze to its blue; the clear colour shows nowhere.
  const Vec3 high = row(4);
  EXPECT_GT(high.z - high.x, 0.3f) << describe(high);
  EXPECT_LT(glm::distance(high, Vec3(0.1f, 0.3f, 0.8f)), glm::distance(high, fog));
  for (int y = 0; y < shot.height; y += 8) EXPECT_GT(glm::distance(row(y), Vec3(1, 0, 1)), 0.3f) << "row " << y;
}

struct ShadowCase {
  QualityLevel quality;
  bool shadowed;
};

void PrintTo(const ShadowCase& c, std::ostream* out) { *out << enumNames(c.quality)[int(c.quality)]; }

class ShadowTest : public RenderWindowTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowTest, AFloatingBoxShadowsTheGroundBelowItWhereTheQualityLevelDrawsShadows) {
  renderer().setQuality(GetParam().quality);
  w->load(R"({"objects": [
    {"name": "Camera", "position": [0, 7, -9], "rotation": [35, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Sun", "rotation": [80, 0, 0], "components": [{"type": "DirectionalLight"}]},
    {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Plane", "size": [200, 0, 200]},
     "material": {"color": [0.6, 0.6, 0.6]}}]},
    {"name": "Box", "position": [0, 2.5, 0], "components": [{"type": "MeshRenderer", "mesh": {"shape": "Box", "size": [2, 2, 2]},
     "material": {"color": [0.8, 0.2, 0.2]}}]}]})");
  Bitmap shot = frame(std::string("shadow_") + std::string(enumNames(GetParam().quality)[int(GetParam().quality)]));
  const Vec3 under = at(shot, Vec3(0, 0, 0.25f)), beside = at(shot, Vec3(4, 0, 0.25f));
  if (GetParam().shadowed) {
    EXPECT_LT(under.x, beside.x * 0.7f) << describe(under) << " under the box, " << describe(beside) << " beside it";
  } else {
    EXPECT_TRUE(closeTo(under, beside, 8.0f / 255.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShadowTest,
                         ::testing::Values(ShadowCase{QualityLevel::Low, false}, ShadowCase{QualityLevel::Medium, true},
                                           ShadowCase{QualityLevel::High, true}),
                         [](const auto& info) { return std::string(enumNames(info.param.quality)[int(info.param.quality)]); });

struct EdgeCase {
  QualityLevel quality;
  bool smoothed;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << enumNames(c.quality)[int(c.quality)]; }

class EdgeSmoothingTest : public RenderWindowTest, public ::testing::WithParamInterface<EdgeCase> {};

// An unlit white square, rolled so that its edges are staircases, on black: without
// smoothing every pixel is one or the other; with it the steps blend into greys, while the
// square's inside and the background far from it keep their exact colours.
TEST_P(EdgeSmoothingTest, SlantedEdgesBlendIntoTheBackgroundOnlyWhereTheQualityLevelSmoothsThem) {
  renderer().setQuality(GetParam().quality);
  w->load(R"({"objects": [
    {"name": "Camera", "position": [0, 0, -6], "components": [{"type": "Camera", "clearColor": "#000000"}]},
    {"name": "Square", "rotation": [0, 0, 20], "components": [{"type": "MeshRenderer",
     "mesh": {"shape": "Box", "size": [2, 2, 2]}, "material": {"color": [1, 1, 1], "unlit": true}}]}]})");
  const std::string quality(enumNames(GetParam().quality)[int(GetParam().quality)]);
  Bitmap shot = frame("edges_" + quality);
  int greys = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const std::uint8_t v = shot.pixel(x, y)[1];
      greys += v > 24 && v < 232;
    }
  if (GetParam().smoothed) {
    // The square's outline is several hundred pixels long; most of its steps are blended.
    EXPECT_GT(greys, 200);
  } else {
    EXPECT_EQ(greys, 0);
  }
  EXPECT_TRUE(closeTo(at(shot, Vec3(0, 0, -1)), Vec3(1.0f)));
  EXPECT_TRUE(closeTo(toVec(shot.pixel(4, 4)), Vec3(0.0f)));
}

INSTANTIATE_TEST_SUITE_P(Levels, EdgeSmoothingTest,
                         ::testing::Values(EdgeCase{QualityLevel::Low, false}, EdgeCase{QualityLevel::High, true}),
                         [](const auto& info) { return std::string(enumNames(info.param.quality)[int(info.param.quality)]); });

TEST_F(RenderWindowTest, HigherDepthCamerasDrawOverLowerOnesInTheirViewport) {
  w->load(R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "depth": 0, "clearColor": "#ff0000"}]},
    {"name": "Inset", "components": [{"type": "Camera", "depth": 1, "clearColor": "#0000ff",
     "viewport": [0, 0, 0.5, 0.5]}]}]})");
  Bitmap shot = frame("camera_depth");
  const Vec3 red(1, 0, 0), blue(0, 0, 1);
  auto quarter = [&](float x, float y) {  // fractions of the screen from the bottom-left
    return toVec(shot.pixel(int(x * shot.width), shot.height - 1 - int(y * shot.height)));
  };
  EXPECT_TRUE(closeTo(quarter(0.25f, 0.25f), blue));
  EXPECT_TRUE(closeTo(quarter(0.75f, 0.25f), red));
  EXPECT_TRUE(closeTo(quarter(0.25f, 0.75f), red));

  camera("Inset").depth = -1;  // now the full-screen camera clears over it
  shot = frame("camera_depth_swapped");
  EXPECT_TRUE(closeTo(quarter(0.25f, 0.25f), red));
}

// The second time on a renderer made anew for the window: the texture let its pixels go once
// the first had them, and must read its picture again rather than show nothing.
TEST_F(RenderWindowTest, AnImageTextureShowsOnItsSurfaceAgainAfterTheRendererIsMadeAnew) {
  // Four texels: red, green on top; blue, white below.
  Bitmap texels(2, 2);
  texels.setPixel(0, 0, {255, 0, 0, 255});
  texels.setPixel(1, 0, {0, 255, 0, 255});
  texels.setPixel(0, 1, {0, 0, 255, 255});
  texels.setPixel(1, 1, {255, 255, 255, 255});
  savePng(texels, content / "quads.png");
  w->load(R"({"objects": [
    {"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Floor", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Plane", "size": [8, 0, 8]},
     "material": {"texture": "quads.png", "unlit": true}}]}]})");
  for (const char* artefact : {"image_texture", "image_texture_new_renderer"}) {
    if (artefact != std::string("image_texture")) renderer().useWindow(*window);
    Bitmap shot = frame(artefact);
    // Seen from above with the camera's up along +z: the image's top is the plane's far edge.
    EXPECT_TRUE(closeTo(at(shot, Vec3(-2, 0, 2)), Vec3(1, 0, 0))) << artefact;
    EXPECT_TRUE(closeTo(at(shot, Vec3(2, 0, 2)), Vec3(0, 1, 0))) << artefact;
    EXPECT_TRUE(closeTo(at(shot, Vec3(-2, 0, -2)), Vec3(0, 0, 1))) << artefact;
    EXPECT_TRUE(closeTo(at(shot, Vec3(2, 0, -2)), Vec3(1, 1, 1))) << artefact;
  }
}

TEST_F(RenderWindowTest, EachSurfaceShowsItsOwnImageAndOneWhoseFileIsMissingShowsMagenta) {
  savePng(Bitmap(2, 2, {255, 0, 0, 255}), content / "red.png");
  savePng(Bitmap(2, 2, {0, 0, 255, 255}), content / "blue.png");
  w->load(R"({"objects": [
    {"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Left", "position": [-3, 0, 0], "components": [{"type": "MeshRenderer",
     "mesh": {"shape": "Plane", "size": [2, 0, 2]}, "material": {"texture": "red.png", "unlit": true}}]},
    {"name": "Middle", "components": [{"type": "MeshRenderer",
     "mesh": {"shape": "Plane", "size": [2, 0, 2]}, "material": {"texture": "blue.png", "unlit": true}}]},
    {"name": "Right", "position": [3, 0, 0], "components": [{"type": "MeshRenderer",
     "mesh": {"shape": "Plane", "size": [2, 0, 2]}, "material": {"texture": "gone.png", "unlit": true}}]}]})");
  Bitmap shot = frame("images_side_by_side");
  EXPECT_TRUE(closeTo(at(shot, Vec3(-3, 0, 0)), Vec3(1, 0, 0)));
  EXPECT_TRUE(closeTo(at(shot, Vec3(0, 0, 0)), Vec3(0, 0, 1)));
  EXPECT_TRUE(closeTo(at(shot, Vec3(3, 0, 0)), Vec3(1, 0, 1)));
}

// Every level of the chain must be there: a texture missing one samples black where it is
// drawn small, and a chain that is wrong shows the stripes instead of their mean.
TEST_F(RenderWindowTest, AFineImageDrawnSmallShowsTheMeanOfItsTexels) {
  Bitmap stripes(64, 64, {0, 0, 0, 255});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; x += 2) stripes.setPixel(x, y, {255, 255, 255, 255});
  savePng(stripes, content / "stripes.png");
  w->load(R"({"objects": [
    {"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Floor", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Plane", "size": [8, 0, 8]},
     "material": {"texture": "stripes.png", "tiling": [16, 16], "unlit": true}}]}]})");
  Bitmap shot = frame("image_drawn_small");
  for (Vec3 point : {Vec3(0, 0, 0), Vec3(1.3f, 0, -0.7f), Vec3(-2.1f, 0, 1.9f)}) {
    const Vec3 seen = at(shot, point);
    EXPECT_NEAR(seen.x, seen.y, 0.02f);
    EXPECT_GT(seen.x, 0.3f) << "a texel's mean, neither black nor white";
    EXPECT_LT(seen.x, 0.85f);
  }
}

TEST_F(RenderWindowTest, ACameraDrawsIntoARenderTextureThatAMaterialShows) {
  writePlain(content / "monitor.json", R"({"type": "RenderTexture", "width": 64, "height": 64})");
  w->load(R"({"objects": [
    {"name": "Camera", "position": [0, 0, -5], "components": [{"type": "Camera", "clearColor": "#000000"}]},
    {"name": "Screen", "rotation": [-90, 0, 0], "components": [{"type": "MeshRenderer",
     "mesh": {"shape": "Plane", "size": [4, 0, 4]}, "material": {"renderTexture": "@monitor.json", "unlit": true}}]},
    {"name": "Remote", "position": [100, 0, -5], "components": [{"type": "Camera", "depth": 5,
     "targetTexture": "@monitor.json", "clearColor": "#2040ff"}]},
    {"name": "Subject", "position": [100, 1, 0], "components": [{"type": "MeshRenderer",
     "material": {"color": "#ffcc00", "unlit": true}}]}]})");
  Bitmap shot = frame("render_texture");
  // The remote camera sees the yellow cube above the middle of its blue picture, and the
  // screen plane (facing the main camera) shows that picture the right way up.
  const Vec3 yellow = rgb(*Color::fromHex("#ffcc00")), blue = rgb(*Color::fromHex("#2040ff"));
  EXPECT_TRUE(closeTo(at(shot, Vec3(0, 0.75f, 0)), yellow));
  EXPECT_TRUE(closeTo(at(shot, Vec3(0, -0.75f, 0)), blue));
  Bitmap picture = renderer().capture(camera("Remote").targetTexture.get());
  ASSERT_EQ(picture.width, 64);
  EXPECT_TRUE(closeTo(toVec(picture.pixel(32, 20)), yellow));  // rows count from the top
  EXPECT_TRUE(closeTo(toVec(picture.pixel(32, 44)), blue));
}

TEST_F(RenderWindowTest, ParticlesAndSkidMarksShowOnTheGround) {
  w->load(R"({"objects": [
    {"name": "Camera", "position": [0, 6, -6], "rotation": [45, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": {"shape": "Plane", "size": [40, 0, 40]},
     "material": {"color": [0.5, 0.5, 0.5], "unlit": true}}]},
    {"name": "Marks", "components": [{"type": "SkidMarks", "width": 1,
     "material": {"color": [0, 0, 0, 1], "blend": "Transparent"}}]},
    {"name": "Sparks", "position": [2, 1, 0], "components": [{"type": "ParticleSystem", "rate": 0, "startSpeed": 0,
     "startSize": 1.5, "startLifetime": 10, "startColor": [1, 0.8, 0.2, 1], "endColor": [1, 0.8, 0.2, 1],
     "bursts": [{"count": 1}]}]}]})");
  SkidMarks& marks = *w->object("Marks").getComponent<SkidMarks>();
  int previous = -1;
  for (float z = -3; z <= 3; z += 1) previous = marks.addSkidMark(Vec3(-2, 0, z), kUp, 1.0f, previous);
  Bitmap shot = frame("particles_and_skid_marks");
  EXPECT_TRUE(closeTo(at(shot, Vec3(-2, 0, 0)), Vec3(0)));       // the mark, black over grey
  EXPECT_TRUE(closeTo(at(shot, Vec3(0, 0, 0)), Vec3(0.5f)));     // the ground between
  Vec3 spark = at(shot, Vec3(2, 1, 0));                         // added light on grey
  EXPECT_GT(spark.x, 0.9f);
  EXPECT_GT(spark.x, spark.z + 0.2f);
}

TEST_F(RenderWindowTest, OverlaysDrawOnTopOfTheFrameUntilRemoved) {
  w->load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera", "clearColor": "#102030"}]}]})");
  // What the UI does with ImGui's draw data, reduced to a square in the bottom-left corner.
  int token = renderer().addOverlay([] {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 16, 16);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });
  Bitmap shot = frame("overlay");
  EXPECT_TRUE(closeTo(toVec(shot.pixel(4, shot.height - 5)), Vec3(1)));
  EXPECT_TRUE(closeTo(toVec(shot.pixel(40, shot.height - 40)), rgb(*Color::fromHex("#102030"))));

  renderer().removeOverlay(token);
  shot = frame("overlay_removed");
  EXPECT_TRUE(closeTo(toVec(shot.pixel(4, shot.height - 5)), rgb(*Color::fromHex("#102030"))));
}

class RenderScaleTest : public RenderWindowTest, public ::testing::WithParamInterface<QualityLevel> {
 protected:
  // An unlit white square on black, and an inset camera's blue corner; over them an overlay's
  // one-pixel white column. The square is centred on the screen, so that the smaller picture
  // rounds its edges alike on either side and its centre stays put unless the stretch shifts it.
  void SetUp() override {
    RenderWindowTest::SetUp();
    if (IsSkipped()) return;
    renderer().setQuality(GetParam());
    w->load(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -6], "components": [{"type": "Camera", "clearColor": "#000000"}]},
      {"name": "Inset", "components": [{"type": "Camera", "depth": 1, "clearColor": "#0000ff",
       "viewport": [0, 0, 0.25, 0.25]}]},
      {"name": "Square", "components": [{"type": "MeshRenderer",
       "mesh": {"shape": "Box", "size": [2, 2, 2]}, "material": {"color": [1, 1, 1], "unlit": true}}]}]})");
    renderer().addOverlay([] {
      glEnable(GL_SCISSOR_TEST);
      glScissor(kColumn, 0, 1, 240);
      glClearColor(1, 1, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
    });
  }
  static constexpr int kColumn = 40;

  struct Look {
    Vec2 centre{0.0f};  // of the square's light, in pixels
    int greys = 0;      // pixels neither black nor white: the square's blurred edges
  };
  static Look look(const Bitmap& shot) {
    Look l;
    double sum = 0.0, x = 0.0, y = 0.0;
    for (int py = 0; py < shot.height; ++py)
      for (int px = shot.width / 4; px < shot.width; ++px) {  // right of the inset and the column
        const double v = shot.pixel(px, py)[1] / 255.0;
        sum += v;
        x += v * px;
        y += v * py;
        l.greys += v > 0.1 && v < 0.9;
      }
    l.centre = Vec2(float(x / sum), float(y / sum));
    return l;
  }
};

// A smaller picture stretched to the screen shows the scene in the same place (no half-pixel
// shift), only softer, while the overlay keeps the screen's own sharp pixels.
TEST_P(RenderScaleTest, AScaledPictureShowsTheSceneInPlaceAndLeavesTheOverlaySharp) {
  const std::string quality(enumNames(GetParam())[int(GetParam())]);
  const Look full = look(frame("scale_full_" + quality));
  renderer().setRenderScale(0.5f);
  const Bitmap shot = frame("scale_half_" + quality);
  EXPECT_EQ(renderer().stats().renderScale, 0.5f);
  const Look half = look(shot);
  EXPECT_NEAR(full.centre.x, shot.width / 2 - 0.5f, 0.05f);
  EXPECT_NEAR(full.centre.y, shot.height / 2 - 0.5f, 0.05f);
  EXPECT_NEAR(half.centre.x, full.centre.x, 0.05f);
  EXPECT_NEAR(half.centre.y, full.centre.y, 0.05f);
  EXPECT_GT(half.greys, full.greys + 100) << "the picture was not drawn smaller";

  // The inset's corner stays where its viewport puts it on the screen.
  EXPECT_TRUE(closeTo(toVec(shot.pixel(70, shot.height - 10)), Vec3(0, 0, 1)));
  EXPECT_TRUE(closeTo(toVec(shot.pixel(70, shot.height - 70)), Vec3(0)));
  EXPECT_TRUE(closeTo(toVec(shot.pixel(90, shot.height - 10)), Vec3(0)));

  for (int y : {20, 100}) {
    EXPECT_TRUE(closeTo(toVec(shot.pixel(kColumn, y)), Vec3(1)));
    EXPECT_TRUE(closeTo(toVec(shot.pixel(kColumn - 1, y)), Vec3(0)));
    EXPECT_TRUE(closeTo(toVec(shot.pixel(kColumn + 1, y)), Vec3(0)));
  }

  renderer().setRenderScale(1.0f);
  EXPECT_EQ(look(frame("scale_full_again_" + quality)).greys, full.greys);
}

INSTANTIATE_TEST_SUITE_P(Levels, RenderScaleTest, ::testing::Values(QualityLevel::Low, QualityLevel::High),
                         [](const auto& info) { return std::string(enumNames(info.param)[int(info.param)]); });

// A budget no frame can meet: the automatic scale steps down to its floor, and a fixed scale
// takes over again when set.
TEST_F(RenderWindowTest, TheAutomaticScaleFallsWhenFramesMissTheBudgetUntilAFixedOneIsSetOrPinned) {
  w->load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera", "clearColor": "#102030"}]}]})");
  renderer().setAutomaticRenderScale({.budget = 1e-6});
  EXPECT_TRUE(renderer().renderScaleAutomatic());
  for (int i = 0; i < 60; ++i) w->step();
  EXPECT_EQ(renderer().renderScale(), 0.5f);
  EXPECT_EQ(renderer().stats().renderScale, 0.5f);
  renderer().setRenderScale(1.0f);
  w->step();
  EXPECT_FALSE(renderer().renderScaleAutomatic());
  EXPECT_EQ(renderer().stats().renderScale, 1.0f);

  // Pinned, later choices leave it.
  renderer().pinRenderScale(0.75f);
  renderer().setAutomaticRenderScale({.budget = 1e-6});
  renderer().setRenderScale(0.5f);
  for (int i = 0; i < 30; ++i) w->step();
  EXPECT_FALSE(renderer().renderScaleAutomatic());
  EXPECT_EQ(renderer().stats().renderScale, 0.75f);
}

TEST_F(RenderWindowTest, TheEventPumpHandsEveryEventToTheListenersAndNotesAQuit) {
  std::vector<int> heard;
  int first = window->addEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_USEREVENT) heard.push_back(1);
  });
  window->addEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_USEREVENT) heard.push_back(2);
  });
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  SDL_PushEvent(&user);
  window->pumpEvents();
  EXPECT_EQ(heard, (std::vector{1, 2, 1, 2}));
  EXPECT_FALSE(window->closeRequested());

  window->removeEventListener(first);
  SDL_PushEvent(&user);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window->pumpEvents();
  EXPECT_EQ(heard, (std::vector{1, 2, 1, 2, 2}));
  EXPECT_TRUE(window->closeRequested());
}

}  // namespace
}  // namespace hs::test
