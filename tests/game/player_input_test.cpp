#include "engine/input/input_injector.h"
#include "engine/input/input.h"
#include "game/driving/PadBindingSet.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/gameplay/GameManager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// A halted car (so its speed is whatever the test sets) with the controls under test.
class Controls : public ::testing::Test {
 protected:
  void build(const char* scheme) {
    w.load(std::string(R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "IsGamePlayHalted": true}, {"type": "GP_UIManager"}]},
      {"name": "Car", "components": [{"type": "CarController_ZR"}, {"type": "VehicleAVFX"},
        {"type": "PlayerInput", "_controllerType": ")") + scheme + R"(", "Turn_Sensitivity_Stable": 10,
         "Turn_Gravity_Stable": 8, "TurnAngleMultiplier": 2, "AccelerationMultiplier": 0.5, "MaxReverseTime": 1}]}]})");
    car = w->findObjectOfType<CarController_ZR>();
    input = car->getComponent<PlayerInput>();
    w.step();
  }
  void hold(Key k) { keys().keyDown(k); }
  void release(Key k) { keys().keyUp(k); }
  InputInjector keys() { return InputInjector(w->system<Input>()); }

  TestWorld w{HS_CONTENT_DIR};
  CarController_ZR* car = nullptr;
  PlayerInput* input = nullptr;
};

TEST_F(Controls, ManualReleasedControlsBrakeToAStopWithTheFullDemand) {
  build("Manual");
  car->speed = 20.0f;
  w.step();
  EXPECT_FLOAT_EQ(input->Acceleration, -0.5f);
  car->speed = 1.0f;
  w.step();
  EXPECT_FLOAT_EQ(input->Acceleration, 0.0f);
  car->speed = -3.0f;
  w.step();
  EXPECT_FLOAT_EQ(input->Acceleration, 0.5f);
}

TEST_F(Controls, ManualNitroDrivesWithoutAControlAndAccelerateBeatsBrake) {
  build("Manual");
  car->speed = 20.0f;
  car->isNosEnabled = true;
  w.step();
  EXPECT_FLOAT_EQ(input->Acceleration, 0.5f);
  car->isNosEnabled = false;
  hold(Key::Up);
  hold(Key::Down);
  w.step();
  EXPECT_FLOAT_EQ(input->Acceleration, 0.5f);
  EXPECT_TRUE(input->isAccelerating);
}

TEST_F(Controls, AutoBrakeAtStandstillCreepsThenReversesAndReleaseCreepsBack) {
  build("Auto");
  car->speed = 0.0f;
  hold(Key::Down);
  w.step(30);  // half of MaxReverseTime
  EXPECT_FLOAT_EQ(input->_accelerationMultiplier, 0.01f);
  EXPECT_FALSE(input->IsReverse);
  w.step(40);
  EXPECT_TRUE(input->IsReverse);
  EXPECT_FLOAT_EQ(input->_accelerationMultiplier, -1.0f);
  w.step();
  EXPECT_FLOAT_EQ(input->Acceleration, -1.0f);  // copied a frame later

  // The first frame without brake already counts towards For_timer (one frame of earlier
  // forward driving passed it by 1/60 s); it has not reached MaxReverseTime yet.
  release(Key::Down);
  w.step();
  EXPECT_FLOAT_EQ(input->_accelerationMultiplier, -0.01f);
  w.step(60);
  EXPECT_FALSE(input->IsReverse);
  EXPECT_FLOAT_EQ(input->_accelerationMultiplier, 1.0f);

  // For_timer is never reset: a later reverse ends at once on release.
  hold(Key::Down);
  w.step(70);
  EXPECT_TRUE(input->IsReverse);
  release(Key::Down);
  w.step();
  EXPECT_FALSE(input->IsReverse);
  EXPECT_FLOAT_EQ(input->_accelerationMultiplier, 1.0f);
}

TEST_F(Controls, SteeringBuildsUpReturnsAndSnapsToZero) {
  build("Manual");
  hold(Key::Right);
  w.step(3);
  EXPECT_NEAR(input->Turn, 2.0f * 0.3f, 1e-5f);
  release(Key::Right);
  hold(Key::Left);
  w.step();  // left uses the build-up rate even while still turned right
  EXPECT_NEAR(input->_turn, 0.2f, 1e-5f);
  release(Key::Left);
  w.step();  // above 0.15: returns by the return rate
  EXPECT_NEAR(input->_turn, 0.12f, 1e-5f);
  w.step();  // within 0.15: snaps to exactly 0
  EXPECT_EQ(input->_turn, 0.0f);
  EXPECT_FALSE(input->IsSteering);
}

TEST_F(Controls, KeyNStartsNitroEvenWhenTheButtonIsGated) {
  build("Manual");
  input->AllowNos = false;
  input->Start_NOS();
  EXPECT_FALSE(car->isNosEnabled);
  keys().tap(Key::N);
  w.step();
  EXPECT_TRUE(car->isNosEnabled);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST(PadBindings, TheGamesPadDrivesThroughTheSameKeysAsTheKeyboard) {
  TestWorld w{HS_CONTENT_DIR};
  PadBindingSet::apply(w.world());
  Input& input = w->system<Input>();
  InputInjector inject(input);
  inject.padConnect(1);
  inject.padButton(1, PadButton::A, true);
  inject.padAxis(1, PadAxis::LeftX, -1.0f);
  inject.padButton(1, PadButton::Start, true);
  w.step();
  EXPECT_TRUE(input.held(Key::Up));
  EXPECT_TRUE(input.held(Key::Left));
  EXPECT_TRUE(input.held(Key::Escape));
}

}  // namespace
}  // namespace hs::test
