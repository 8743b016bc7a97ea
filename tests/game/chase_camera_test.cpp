/*
 * Checks how the chase rig follows the car: its stored view, shake, landing dip, field of view,
 * look back and aim. The tests share a scene with play halted, set a value on the car or the rig,
 * step the world until the camera has had time to answer, then read the rig's transforms or its
 * camera. The banner test loads the same scene into a world with ads, because there the ad manager
 * decides the view.
 */
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_pose.h"
#include "engine/storage/preferences.h"
#include "engine/storage/saved_preferences.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"
#include "support/test_world.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace hs::test {
namespace {

// The car on flat ground, halted so that the test sets its speed, with the chase rig.
std::string chaseScene() {
  // The ground box is 1 high and centred at y -0.5, so its top lies at y 0. Pivot, Shake and Cam
  // are nested, each with no offset of its own, so the local pose of Shake is purely what the rig
  // adds to it.
  return R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "IsGamePlayHalted": true,
                                              "_camera_Parent": "Rig#CarCameraScript"}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
      {"name": "Car", "template": ")" + std::string(HS_CONTENT_DIR) + R"(/templates/cars/hover-car.json",
       "position": [0, 1.5, 0]},
      {"name": "Rig", "position": [0, 3, -7],
       "components": [{"type": "CarCameraScript", "Camk": "Rig/Pivot/Shake/Cam#Camera",
                       "HorizonPivot": "Rig/Pivot", "ShakeTransform": "Rig/Pivot/Shake",
                       "ShakeSpeed": 10, "ShakeMagnitude": 1, "ShakePositionSpeed": 2, "AdDistance": 1}],
       "children": [{"name": "Pivot", "children": [{"name": "Shake", "children": [
         {"name": "Cam", "components": [{"type": "Camera"}]}]}]}]}]})";
}

class ChaseCamera : public ::testing::Test {
 protected:
  ChaseCamera() {
    w.load(chaseScene());
    rig = w->findObjectOfType<CarCameraScript>();
    car = w->findObjectOfType<CarController_ZR>();
    // The rig needs this step to start up; the first test reads what that start stored.
    w.step();
  }
  Transform& shake() { return rig->ShakeTransform->transform(); }

  TestWorld w{HS_CONTENT_DIR};
  CarCameraScript* rig = nullptr;
  CarController_ZR* car = nullptr;
};

TEST_F(ChaseCamera, AFirstStartStoresTheNearView) {
  EXPECT_TRUE(storage::preferences(w.world()).hasKey("camType"));
  // The fallback of -1 differs from the expected 0, so a missing key cannot pass for the near
  // view.
  EXPECT_EQ(storage::preferences(w.world()).getInt("camType", -1), 0);
  EXPECT_EQ(rig->camType, CameraType::Near);
}

TEST_F(ChaseCamera, ShakesOnlyAboveSpeed120) {
  car->speed = 130.0f;
  w.step(10);
  EXPECT_GT(angleBetween(shake().localRotation(), Quat(1, 0, 0, 0)), 0.01f);
  // Exactly 120 is already too slow to shake. The longer run gives the view time to settle back to
  // no rotation.
  car->speed = 120.0f;
  w.step(120);
  EXPECT_LT(angleBetween(shake().localRotation(), Quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(ChaseCamera, ALandingDipsTheViewAndItRecovers) {
  // Set before the landing, so that the rig finds the car at this share of its speed when it dips.
  car->SpeedPercentage = 0.8f;
  rig->CarLanding();
  w.step(20);
  float dipped = shake().localPosition().y;
  EXPECT_LT(dipped, -0.3f);
  w.step(600);
  EXPECT_GT(shake().localPosition().y, dipped);
  EXPECT_NEAR(shake().localPosition().y, 0.0f, 0.05f);
}

TEST_F(ChaseCamera, NitroWidensTheFieldOfView) {
  w.step(90);  // past the first banner check: no banner, base view 50
  rig->NOSFOV = 0.0f;
  w.step(120);
  float plain = rig->Camk->fieldOfView;
  EXPECT_NEAR(plain, 50.0f, 0.5f);
  // Nitro is added on top of the base view: about 50 becomes 65. Comparing with the measured value
  // keeps any small remainder in the first reading out of the result.
  rig->NOSFOV = 15.0f;
  w.step(120);
  EXPECT_NEAR(rig->Camk->fieldOfView, plain + 15.0f, 0.5f);
}

// The once-a-second banner check asks the ad manager: with the small banner up the camera
// pulls back and widens; the large banner, in its corner, leaves it close and narrow.
TEST(ChaseCameraBanner, PullsBackAndWidensWhileTheSmallBannerShows) {
  AdsWorld a;
  a.w.load(chaseScene());
  CarCameraScript& rig = *a.w->findObjectOfType<CarCameraScript>();
  a.pastInitialisation();
  // Both banners must be loaded before either is shown, or a step could fail for want of a banner.
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsBannerLoaded && a.ads().IsLargeBannerLoaded; }));
  struct Step {
    BannerType banner;
    float fieldOfView;
    float adDistance;
  };
  // Ends on the small banner again, to show that the change works in both directions and does not
  // stick.
  for (const Step s : {Step{BannerType::SmallBannerType, 60.0f, 0.0f}, Step{BannerType::LargeBannerType, 50.0f, 1.0f},
                       Step{BannerType::SmallBannerType, 60.0f, 0.0f}}) {
    a.ads().ShowBanner(s.banner);
    // Seventy steps are a little over a second, so at least one banner check falls after the call.
    a.w.step(70);
    EXPECT_EQ(rig.defaultFOV, s.fieldOfView) << int(s.banner);
    EXPECT_EQ(rig._adDistance, s.adDistance) << int(s.banner);
  }
}

TEST_F(ChaseCamera, LookBackHoldsTheRigOnTheCarUntilReleased) {
  rig->BackCamera_Pressed();
  w.step(30);
  EXPECT_EQ(rig->gameObject().parent(), &car->gameObject());
  EXPECT_NEAR(glm::distance(rig->transform().localPosition(), Vec3(1.8f, 0.67f, 7.56f)), 0.0f, 1e-4f);
  // Slowed on purpose, so that the release can be seen to put the time scale back to 1.
  w->time().timeScale = 0.3f;
  rig->BackCamera_Relesed();
  EXPECT_EQ(w->time().timeScale, 1.0f);
  EXPECT_EQ(rig->gameObject().parent(), nullptr);
  w.step(240);
  // Behind the car again: the rig sits on the car's back side.
  Vec3 toRig = rig->transform().position() - car->transform().position();
  // A negative product means behind: the rig must be more than 3 units back along the car's
  // forward axis.
  EXPECT_LT(glm::dot(toRig, car->transform().forward()), -3.0f);
}

TEST_F(ChaseCamera, AimsAtTheCarWhereItIsDrawnBetweenPhysicsSteps) {
  RigidBody& body = *car->getComponent<RigidBody>();
  body.setVelocity(car->transform().forward() * 20.0f);
  int framesOffTheSimulatedCar = 0;
  for (int i = 0; i < 60; ++i) {
    // Frames this short fall between physics steps, where the drawn car and the simulated one
    // part.
    w.step(1, 1.0 / 144);
    const Vec3 aim = rig->transform().forward();
    const Vec3 toDrawn = drawnPose(car->transform()).position - rig->transform().position();
    const Vec3 toSimulated = car->transform().position() - rig->transform().position();
    EXPECT_LT(angle(aim, toDrawn), 0.01f);
    // Counts the frames in which aiming at the simulated position would have been clearly off.
    framesOffTheSimulatedCar += angle(aim, toSimulated) > 0.1f ? 1 : 0;
  }
  EXPECT_GT(framesOffTheSimulatedCar, 30);  // the two differ, or this shows nothing
}

}  // namespace
}  // namespace hs::test
