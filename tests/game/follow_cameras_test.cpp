/*
 * Runs four follow-camera set-ups against the real car and compares where each camera ends up with
 * worked-out numbers. Every test builds a CarWorld from a JSON fragment holding its camera
 * objects, sets the car's speed or presses a key, steps the simulation until the easing has
 * settled, then reads transforms and fields back. Speed is written straight into the car's fields,
 * so no driving is simulated. Tests that loop over cases with different speeds or heights build a
 * new world for each case, so no easing carries over from one to the next.
 */
#include "engine/input/input_injector.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/cameras/CamController.h"
#include "game/cameras/SmoothCam.h"
#include "game/cameras/ZR_Camera.h"
#include "game/cameras/camSwitcher.h"
#include "game/cameras/cameraController.h"
#include "game/driving/CarController_ZR.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace hs::test {
namespace {

// The real car, halted so that the test sets its speed, on flat ground (or held far above
// it), with the camera objects given.
struct CarWorld {
  // The camera text is pasted into the objects array after a comma, so it must be one or more
  // complete JSON objects separated by commas, with no trailing comma. The closing step runs one
  // frame, so a test starts with a scene that has already been stepped once.
  explicit CarWorld(const std::string& camera, float carHeight = 1.5f) {
    // The ground box is 1 thick and centred at -0.5, which puts its top at y = 0, under the car's
    // default height of 1.5.
    w.load(R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "IsGamePlayHalted": true}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
      {"name": "Car", "template": ")" + std::string(HS_CONTENT_DIR) + R"(/templates/cars/hover-car.json",
       "position": [0, )" + std::to_string(carHeight) + R"(, 0]},
      )" + camera + "]}");
    car = w->findObjectOfType<CarController_ZR>();
    // A car placed high up would fall during the seconds a test runs. Making it kinematic keeps it
    // in the air, off the ground, for the whole test.
    if (carHeight > 10.0f) car->getComponent<RigidBody>()->setKinematic(true);
    w.step();
  }
  // Sixty steps make a second. Adding 0.5 before the cast rounds to the nearest step, so a product
  // such as 5.9999 still gives 6 steps and not 5.
  void seconds(double s) { w.step(int(s * 60.0 + 0.5)); }
  Vec3 carAt() const { return car->transform().position(); }
  // The pointer is dereferenced unchecked, so the scene text must contain a T.
  template <class T> T& find() { return *w->findObjectOfType<T>(); }

  // Declared before the injector because members are built in this order and the injector needs
  // the world's input system.
  TestWorld w{HS_CONTENT_DIR};
  InputInjector keys{w->system<Input>()};
  CarController_ZR* car = nullptr;
};

// ---- Preset follow camera ---------------------------------------------------------------

// Follows a plain target the test can lean; the speed it reacts to is the car's.
std::string switcher() {
  // Two presets make one ChangeCam reach the second and another wrap to the first. MaxDistance 5
  // lies between the two start distances, and the view starts at 80 degrees so that both widening
  // and narrowing show.
  return R"({"name": "Target", "position": [0, 2, 0]},
    {"name": "Switcher", "components": [{"type": "camSwitcher", "backCamera": "Switcher/Pivot/Cam#Camera",
      "cameraTarget": "Target", "Pivot": "Switcher/Pivot", "MaxDistance": 5,
      "finishPivot_Pos": [1, 2, 3], "finishPivot_Rot": [0, 90, 0],
      "camPos": [{"StartDistance": 3, "Height": 1}, {"StartDistance": 6, "Height": 2}]}],
     "children": [{"name": "Pivot", "children": [{"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 80}]}]}]})";
}

TEST(SwitcherCamera, PresetsSetDistanceHeightAndPitchAndWrapAround) {
  CarWorld s(switcher());
  auto& cam = s.find<camSwitcher>();
  struct Step {
    float distance, height;
  };
  // The camera starts on the first preset, so the first change lands on {6, 2} and the second
  // comes back round to {3, 1}.
  for (const Step step : {Step{6, 2}, Step{3, 1}}) {
    cam.ChangeCam();
    s.seconds(6);
    const Vec3 offset = cam.transform().position() - s.w.object("Target").transform().position();
    // The target faces along +z, so a camera behind it has a negative z offset, and the sign is
    // turned to compare distances.
    EXPECT_NEAR(-offset.z, step.distance, 0.01f);
    EXPECT_NEAR(offset.y, step.height, 0.01f);
    EXPECT_NEAR(cam.transform().eulerAngles().x, step.height * 10.0f, 1e-3f);  // ten degrees a metre
  }
}

TEST(SwitcherCamera, AtSpeedOnTheGroundItDropsBackAndWidensInTheAirItRelaxes) {
  struct Case {
    float carHeight;
    float disVar, distance, fovLow, fovHigh;
  };
  // On the ground the distance grows from the preset's 3 to MaxDistance 5 and the view closes in
  // on 85 degrees. In the air, at the same speed, the distance stays at 3 and the view narrows
  // from 80 to about 60.
  for (const Case c : {Case{1.5f, 1.0f, 5.0f, 84.0f, 85.0f}, Case{500.0f, 0.0f, 3.0f, 59.8f, 60.2f}}) {
    CarWorld s(switcher(), c.carHeight);
    s.car->SpeedPercentage = 1.0f;
    s.seconds(8);
    auto& cam = s.find<camSwitcher>();
    EXPECT_EQ(cam.disVar, c.disVar) << c.carHeight;
    EXPECT_NEAR(cam.currentDistance, c.distance, 0.01f) << c.carHeight;
    EXPECT_GE(cam.backCamera->fieldOfView, c.fovLow) << c.carHeight;
    EXPECT_LE(cam.backCamera->fieldOfView, c.fovHigh) << c.carHeight;
  }
}

TEST(SwitcherCamera, TheFieldOfViewStaysWithinItsClampWhateverItStartsAt) {
  CarWorld s(switcher());
  auto& cam = s.find<camSwitcher>();
  // The values 49 and 86 lie one degree outside the limits, 5 and 170 far outside. A single step
  // has to bring each one in, so the limit cannot be reached by gradual easing.
  for (float start : {5.0f, 49.0f, 86.0f, 170.0f}) {
    cam.backCamera->fieldOfView = start;
    s.w.step();
    EXPECT_GE(cam.backCamera->fieldOfView, 50.0f) << start;
    EXPECT_LE(cam.backCamera->fieldOfView, 85.0f) << start;
  }
}

TEST(SwitcherCamera, LeansATenthOfTheTargetsRollAndThePivotTakesItsPoses) {
  CarWorld s(switcher());
  auto& cam = s.find<camSwitcher>();
  Transform& target = s.w.object("Target").transform();
  // The negative roll checks the sign handling: -40 read as 320 would give a lean of 32 instead of
  // -4.
  for (const auto [roll, lean] : {std::pair{30.0f, 3.0f}, std::pair{-40.0f, -4.0f}}) {
    target.setEulerAngles(Vec3(0.0f, 0.0f, roll));
    s.w.step();
    EXPECT_NEAR(cam.currentTargetAngle, lean, 1e-3f) << roll;
  }
  Transform& pivot = cam.Pivot->transform();
  cam.FallCamFeature();
  cam.FallCamFeature();
  EXPECT_NEAR(pivot.localEulerAngles().x, 20.0f, 1e-3f);
  // The pose comes from finishPivot_Pos and finishPivot_Rot in the scene text. It is compared
  // right after the call, with no step between, so it has to be set at once.
  cam.SetCameraPostionOnComplete();
  EXPECT_EQ(pivot.localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(pivot.localEulerAngles().y, 90.0f, 1e-3f);
  // The pivot now has both an offset and a turn, so the reset has to clear the two of them.
  cam.ResetCameraPivot();
  EXPECT_EQ(pivot.localPosition(), Vec3(0.0f));
  EXPECT_EQ(pivot.localRotation(), Quat(1, 0, 0, 0));
}

// ---- Physics-step follow camera with viewpoints -----------------------------------------

constexpr const char* kController = R"({"name": "Controller", "position": [0, 5, -20],
  "components": [{"type": "Camera"}, {"type": "cameraController"}]})";

TEST(ControllerCamera, FollowsMoreTightlyAndLeansInFurtherWithSpeed) {
  struct Case {
    float speed, bandEffect, smoothTime;
  };
  // The two values level off at different speeds. At 200 smoothTime is already down to 0.5 while
  // bandEffect has moved just from 300 to 299.5; at 400 bandEffect is 200, and doubling the speed
  // changes nothing more.
  for (const Case c : {Case{0, 300, 0.9f}, Case{200, 299.5f, 0.5f}, Case{400, 200, 0.5f}, Case{800, 200, 0.5f}}) {
    CarWorld s(kController);
    s.car->speed = c.speed;
    s.seconds(0.1);
    auto& cam = s.find<cameraController>();
    EXPECT_FLOAT_EQ(cam.bandEffect, c.bandEffect) << c.speed;
    EXPECT_FLOAT_EQ(cam.smoothTime, c.smoothTime) << c.speed;
  }
}

TEST(ControllerCamera, TabCyclesTheViewpointsAndTheLastOneHoldsWithoutADriverSeat) {
  CarWorld s(kController);
  auto& cam = s.find<cameraController>();
  const Transform& focus = s.car->FollowPoint->transform();
  struct Step {
    int viewpoint;
    float behind, above;
  };
  // The indicator starts at 1, so four taps visit 2, 3, 0 and 1. The zeros for viewpoint 3 are not
  // used, since that step checks for no movement instead.
  for (const Step step : {Step{2, 8.9f, 1.2f}, Step{3, 0, 0}, Step{0, 2.0f, 0.0f}, Step{1, 7.5f, 0.5f}}) {
    s.keys.tap(Key::Tab);
    s.w.step();
    ASSERT_EQ(cam.locationIndicator, step.viewpoint);
    // Taken after the step that handles the key, so the comparison covers just the time spent at
    // the new viewpoint.
    const Vec3 before = cam.transform().position();
    s.seconds(4);
    if (step.viewpoint == 3) {
      EXPECT_EQ(cam.transform().position(), before);
      continue;
    }
    // The offset is built from the focus point's own axes, so it stays right if the hovering car
    // is slightly tilted.
    const Vec3 expected = focus.position() - focus.forward() * step.behind + focus.up() * step.above;
    EXPECT_LT(glm::distance(cam.transform().position(), expected), 0.01f) << step.viewpoint;
    EXPECT_LT(angle(cam.transform().forward(), focus.position() - cam.transform().position()), 0.1f);
  }
}

TEST(ControllerCamera, TheDriverSeatTakesTheLastViewpointWithAWideView) {
  CarWorld s(R"({"name": "Seat", "position": [0, 2, 0.5], "rotation": [5, 0, 0]},
    {"name": "Controller", "components": [{"type": "Camera"},
      {"type": "cameraController", "hasDriver": true, "driverPoint": "Seat", "locationIndicator": 3}]})");
  auto& cam = s.find<cameraController>();
  s.w.step();
  EXPECT_EQ(cam.transform().position(), Vec3(0, 2, 0.5));
  // The result is 80 - 12 * 10 / 60 = 78: one frame of easing from 80 towards 68, even though the
  // constructor has already run a frame.
  EXPECT_NEAR(cam.camera->fieldOfView, 80.0f - (80.0f - 68.0f) * 10.0f / 60.0f, 1e-3f);  // eased back a frame's worth
}

// ---- Damped follow with look-back and shake ---------------------------------------------

constexpr const char* kSmooth = R"({"name": "Smooth", "position": [0, 10, -30],
  "components": [{"type": "SmoothCam", "Cam": "Smooth/Pivot/Cam#Camera", "Pivot": "Smooth/Pivot"}],
  "children": [{"name": "Pivot", "position": [0, -1.6, 0], "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]}]})";

TEST(SmoothCamera, TrailsTheCarAndPullsBackWithSpeed) {
  CarWorld s(kSmooth);
  auto& cam = s.find<SmoothCam>();
  s.car->SpeedPercentage = 0.5f;
  s.seconds(5);
  const Vec3 offset = cam.transform().position() - s.carAt();
  EXPECT_NEAR(-offset.z, 15.0f, 0.05f);
  EXPECT_NEAR(offset.y, 5.0f, 0.05f);
  // The pull-back is applied to the pivot inside the rig: half speed moves it to z = -1 while the
  // rig itself stays 15 behind, the same distance the look-back test expects from a car at rest.
  // The pivot's height of -1.6 must survive.
  EXPECT_NEAR(cam.Pivot->transform().localPosition().z, -1.0f, 1e-4f);
  EXPECT_NEAR(cam.Pivot->transform().localPosition().y, -1.6f, 1e-4f);
}

TEST(SmoothCamera, TheLookBackHoldsTheViewOnTheCarsNoseUntilReleased) {
  CarWorld s(kSmooth);
  auto& cam = s.find<SmoothCam>();
  s.seconds(3);
  cam.BackCamera_Pressed();
  EXPECT_EQ(cam.Pivot->parent(), &s.car->gameObject());
  // The rig is put far from its place behind the car, so any following during the hold would show.
  // The view is unaffected because the pivot now hangs on the car.
  cam.transform().setPosition(Vec3(50, 50, 50));
  s.seconds(1);
  EXPECT_EQ(cam.transform().position(), Vec3(50, 50, 50));  // no following while held
  // A dot product below -0.9 means within about 26 degrees of straight back.
  EXPECT_LT(glm::dot(cam.Cam->transform().forward(), s.car->transform().forward()), -0.9f);  // looking back
  cam.BackCamera_Relesed();
  EXPECT_EQ(cam.Pivot->parent(), &cam.gameObject());
  EXPECT_EQ(cam.Pivot->transform().localPosition(), Vec3(0, -1.6f, 0));
  s.seconds(5);
  EXPECT_NEAR(cam.transform().position().z - s.carAt().z, -15.0f, 0.1f);
}

TEST(SmoothCamera, AShakeJittersWithinItsMagnitudeAndLeavesTheCameraAsItWas) {
  CarWorld s(kSmooth);
  auto& cam = s.find<SmoothCam>();
  Transform& lens = cam.Cam->transform();
  // A roll other than zero shows that the shake leaves z alone and that the end restores this pose
  // rather than a zero rotation.
  lens.setLocalEulerAngles(Vec3(0, 0, 4));
  const Quat rest = lens.localRotation();
  cam.StartShake(0.5f, 2.0f);
  s.w.step(10);
  // The first shake would last 30 steps. Restarted at step 10, it runs to about step 40, so the 20
  // steps checked below all fall inside it and the final half second passes its end.
  cam.StartShake(0.5f, 2.0f);  // asked again mid-shake: it still comes back to the same rest
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    s.w.step();
    const Vec3 e = lens.localEulerAngles();
    // deltaAngle gives a signed difference, so a reading of 359 counts as -1 and stays within the
    // bound.
    EXPECT_LE(std::abs(deltaAngle(0.0f, e.x)), 2.0f + 1e-3f);
    EXPECT_LE(std::abs(deltaAngle(0.0f, e.y)), 2.0f + 1e-3f);
    EXPECT_NEAR(deltaAngle(4.0f, e.z), 0.0f, 1e-3f);
    // The bounds above would also hold for a camera that never moved, so at least one visible turn
    // is required.
    moved = moved || angleBetween(lens.localRotation(), rest) > 0.1f;
  }
  EXPECT_TRUE(moved);
  s.seconds(0.5);
  EXPECT_EQ(lens.localRotation(), rest);
}

// ---- Settling pivot and plain follower --------------------------------------------------

TEST(SettlingFollower, HoldsItsOpeningOffsetUntilTheCountdownEndsThenSettlesBehindTheCar) {
  CarWorld s(R"({"name": "Follow", "position": [0, 3, -8],
    "components": [{"type": "CamController", "FollowTarget": "Car", "LookAtPosition": "Car/FollowPoint",
                    "Distance": [0, 3, -8], "FollowSmoothness": 5},
                   {"type": "ZR_Camera", "pivot": "Follow/Settle", "Cam": "Follow/Settle/Cam#Camera"}],
    "children": [{"name": "Settle", "position": [4, 6, -2], "rotation": [30, 40, 0],
                  "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]}]})");
  auto& follow = s.find<CamController>();
  auto& settle = s.find<ZR_Camera>();
  s.seconds(3);
  EXPECT_LT(glm::distance(follow.transform().position(), s.carAt() + Vec3(0, 3, -8)), 0.01f);
  const Vec3 toFocus = s.car->FollowPoint->transform().position() - follow.transform().position();
  EXPECT_LT(angle(follow.transform().forward(), toFocus), 0.05f);
  // The rig has followed the car for three seconds, yet the pivot still has its exact scene
  // offset; the call below is what lets it settle to zero.
  EXPECT_EQ(settle.pivot->transform().localPosition(), Vec3(4, 6, -2));
  settle.CameraToNormalPosition();
  s.seconds(4);
  EXPECT_LT(glm::length(settle.pivot->transform().localPosition()), 0.01f);
  EXPECT_LT(angleBetween(settle.pivot->transform().localRotation(), Quat(1, 0, 0, 0)), 0.1f);
}

}  // namespace
}  // namespace hs::test
