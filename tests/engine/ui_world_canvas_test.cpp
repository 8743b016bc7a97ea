// World-space canvases: labels standing in the scene, seen through the main camera.
#include "engine/input/input_injector.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_pose.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <string>

namespace hs::ui {
namespace {

// The camera at the origin looking along +z over a 1280x720 screen; a crate 20 m ahead
// sliding sideways, with a label canvas 2 m above it: 2 x 0.5 m, 400 x 100 units, and a
// 40 x 20 unit tag (0.2 x 0.1 m) at its centre.
std::string scene(const std::string& canvasExtra = "", const std::string& labelExtra = "",
                  const std::string& crateAt = "[3, 1, 20]") {
  return R"({"objects": [
    {"name": "Eye", "components": [{"type": "Camera"}]},
    {"name": "Crate", "position": )" + crateAt + R"(, "components": [
       {"type": "RigidBody", "useGravity": false, "drag": 0}, {"type": "BoxCollider"}],
     "children": [{"name": "Label", "position": [0, 2, 0])" + labelExtra + R"(, "components": [
       {"type": "Canvas", "renderMode": "WorldSpace", "worldSize": [2, 0.5], "referenceResolution": [400, 100])" +
         canvasExtra + R"(}],
       "children": [{"name": "Tag", "components": [{"type": "UiRect", "sizeDelta": [40, 20]}, {"type": "Image"}]}]}]}]})";
}

// Focal length in pixels of the default 60 degree view on a 720-pixel-high screen.
const float kFocal = 360.0f / std::tan(30.0f * kDegToRad);

class WorldCanvas : public ::testing::Test {
 protected:
  void load(const std::string& json) {
    w.load(json);
    w.object("Crate").getComponent<RigidBody>()->setVelocity(Vec3(5, 0, 0));
  }
  const UiRect& tag() { return *w.object("Crate/Label/Tag").getComponent<UiRect>(); }
  const Camera& eye() { return *w.object("Eye").getComponent<Camera>(); }
  int verticesDrawn() { return w->system<UiSystem>().drawData()->TotalVtxCount; }

  test::TestWorld w;
};

TEST_F(WorldCanvas, ALabelShowsOverItsObjectWhereTheObjectIsDrawn) {
  load(scene(R"(, "faceCamera": true)"));
  const Transform& label = w.object("Crate/Label").transform();
  float offTheSimulated = 0.0f;
  for (int i = 0; i < 20; ++i) {
    w.step(1, 1.0 / 144);
    const Vec3 expected = eye().worldToScreenPoint(drawnPose(label).position);
    const Vec2 centre = tag().screenRect().center();
    EXPECT_NEAR(centre.x, expected.x, 0.05f);
    EXPECT_NEAR(centre.y, 720.0f - expected.y, 0.05f);  // the UI's screen is y down
    offTheSimulated = std::max(offTheSimulated, std::abs(centre.x - eye().worldToScreenPoint(label.position()).x));
  }
  EXPECT_GT(offTheSimulated, 1.0f);  // the crate is drawn between steps, and the label with it
  EXPECT_GT(verticesDrawn(), 0);
}

TEST_F(WorldCanvas, SizeIsInMetresAndFixedCanvasesTurnWithTheirObject) {
  struct Case {
    const char* name;
    std::string canvasExtra;
    float shrink;  // of the tag's width on screen, as the label is turned 60 degrees away
  };
  const Case cases[] = {{"facing the camera", R"(, "faceCamera": true)", 1.0f},
                        {"fixed", "", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld trial;
    trial.load(scene(c.canvasExtra, R"(, "rotation": [0, 60, 0])", "[0, -2, 20]"));  // on the axis
    trial.step(1, 1.0 / 60);
    const Rect tagOnScreen = trial.object("Crate/Label/Tag").getComponent<UiRect>()->screenRect();
    const float distance = trial.object("Crate/Label").transform().position().z;
    EXPECT_NEAR(tagOnScreen.size().x, 0.2f * kFocal / distance * c.shrink, 0.05f * 0.2f * kFocal / distance);
    EXPECT_NEAR(tagOnScreen.size().y, 0.1f * kFocal / distance, 0.05f * 0.1f * kFocal / distance);
  }
}

TEST_F(WorldCanvas, ALabelBehindTheCameraIsNotDrawn) {
  load(scene(R"(, "faceCamera": true)"));
  w.step(1, 1.0 / 60);
  ASSERT_GT(verticesDrawn(), 0);
  w.object("Eye").transform().setEulerAngles({0, 180, 0});
  w.step(1, 1.0 / 60);
  EXPECT_EQ(verticesDrawn(), 0);
  // Nor when it straddles the eye: half in front, half behind.
  w.object("Crate/Label").getComponent<Canvas>()->faceCamera = false;
  w.object("Eye").transform().setPositionAndRotation(w.object("Crate/Label").transform().position(), Quat(1, 0, 0, 0));
  w.object("Eye").transform().setEulerAngles({0, 90, 0});
  w.step(1, 1.0 / 60);
  EXPECT_EQ(verticesDrawn(), 0);
}

TEST_F(WorldCanvas, ATapOnAButtonInPerspectiveHitsItAndBesideItMisses) {
  // A 4 x 1 m sign, 400 x 100 units, 10 m ahead and turned 60 degrees; a 100 x 100 button at
  // its centre.
  w.load(R"({"objects": [
    {"name": "Eye", "components": [{"type": "Camera"}]},
    {"name": "Sign", "position": [0, 0, 10], "rotation": [0, 60, 0], "components": [
       {"type": "Canvas", "renderMode": "WorldSpace", "worldSize": [4, 1], "referenceResolution": [400, 100]}],
     "children": [{"name": "Press", "components": [
       {"type": "UiRect", "sizeDelta": [100, 100]}, {"type": "Image"}, {"type": "Button"}]}]}]})");
  int clicks = 0;
  w.object("Sign/Press").getComponent<Button>()->onClick.add([&] { ++clicks; });
  w.step();
  const Transform& sign = w.object("Sign").transform();
  auto onScreen = [&](float unitsRightOfCentre) {  // a point on the sign's middle line
    const Vec3 p = eye().worldToScreenPoint(sign.position() + sign.right() * (unitsRightOfCentre / 100.0f));
    return Vec2(p.x, 720.0f - p.y);
  };
  InputInjector input(w->system<Input>());
  auto tap = [&](Vec2 at) {
    input.touchBegin(0, at);
    w.step();
    input.touchEnd(0, at);
    w.step();
  };
  tap(onScreen(40));
  EXPECT_EQ(clicks, 1);
  tap(onScreen(-60));  // just past the button's left edge, on the sign
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hs::ui
