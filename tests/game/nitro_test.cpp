/*
 * Checks the player's nitro in a small race: stacking, draining and refilling, the gauge, the two
 * buttons and the zones that top the tank up. The tank is GameManager's Nitrous, which the tests
 * set directly; StartNos switches nitro on, and the steps that follow drain or refill the tank and
 * update the gauge. With one fixed step per frame, the expected amounts are a rate times a count
 * of steps.
 */
#include "engine/input/input_injector.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/NitroScript.h"
#include "game/driving/PlayerInput.h"
#include "game/driving/VehicleAVFX.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "support/mini_race.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// One physics step per frame, so counts of frames are counts of nitro steps.
constexpr double kStep = 0.02;

// Loads a fresh race for each test, so rates and tank levels changed by one do not reach the next.
// The step in SetUp lets the car and the managers start before a test touches them.
class Nitro : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(miniRace());
    car = w->findObjectOfType<CarController_ZR>();
    gm = GameManager::Instance(w.world());
    steps(1);
  }
  void steps(int n) { w.step(n, kStep); }
  ui::Image& gauge() { return *gm->UI->Nos_Filler; }

  TestWorld w{HS_CONTENT_DIR};
  CarController_ZR* car = nullptr;
  GameManager* gm = nullptr;
};

TEST_F(Nitro, StackedNitroDrainsTwiceTheRateAndAFullTankLastsAHundredSteps) {
  // Two presses double the rate to 0.01 a step, so a full tank lasts 100 steps: 0.99 after one,
  // 0.01 after 99, empty after the hundredth. The tolerance widens on the way because rounding
  // adds up.
  car->NosConsumingValue = 0.005f;
  gm->Nitrous = 1.0f;
  car->StartNos();
  car->StartNos();
  steps(1);
  EXPECT_NEAR(gm->Nitrous, 0.99f, 1e-5f);
  steps(98);
  EXPECT_NEAR(gm->Nitrous, 0.01f, 1e-4f);
  EXPECT_TRUE(car->isNosEnabled);
  steps(1);
  EXPECT_NEAR(gm->Nitrous, 0.0f, 1e-4f);
  steps(2);  // the empty tank ends it at the next step that finds it empty
  EXPECT_FALSE(car->isNosEnabled);
  EXPECT_EQ(car->NosMultiply, 0);
  EXPECT_FLOAT_EQ(car->MaximumSpeed, car->realMaxSpeed);
  EXPECT_FLOAT_EQ(car->driveForce, car->realAcceleration);
}

TEST_F(Nitro, AThirdPressWhileStackedChangesNothing) {
  car->StartNos();
  car->StartNos();
  // Taken after the second press, so they hold the stacked values that the third must leave as
  // they are.
  const float drive = car->driveForce, top = car->MaximumSpeed;
  car->StartNos();
  EXPECT_EQ(car->NosMultiply, 2);
  EXPECT_FLOAT_EQ(car->driveForce, drive);
  EXPECT_FLOAT_EQ(car->MaximumSpeed, top);
  EXPECT_FLOAT_EQ(top, car->realMaxSpeed + 2.0f * car->PlusSpeedOnNos);
  EXPECT_FLOAT_EQ(drive, car->realAcceleration + 2.0f * car->PlusAcclerationOnNos);
  EXPECT_FLOAT_EQ(gm->_camera_Parent->NOSFOV, 30.0f);
  EXPECT_TRUE(car->Effects->NOS_effect->child(3)->activeSelf());
}

TEST_F(Nitro, StartedOnAnEmptyTankItEndsAtTheNextStep) {
  gm->Nitrous = 0.0f;
  car->StartNos();
  steps(1);
  EXPECT_FALSE(car->isNosEnabled);
  // The widened view has to end along with the nitro, even when it ran for a single step.
  EXPECT_FLOAT_EQ(gm->_camera_Parent->NOSFOV, 0.0f);
}

TEST_F(Nitro, TheTankRefillsOnlyWhileNitroIsOff) {
  gm->Nitrous = 0.5f;
  steps(10);
  EXPECT_NEAR(gm->Nitrous, 0.5f + 10.0f * car->NosAdditionValue, 1e-5f);
  const float before = gm->Nitrous;
  // With nothing drained, a tank that changes during these steps could only have been refilled.
  car->NosConsumingValue = 0.0f;
  car->StartNos();
  steps(10);
  EXPECT_FLOAT_EQ(gm->Nitrous, before);
}

TEST_F(Nitro, TheGaugeShowsTheTankInTheStackedColourUntilNitroEnds) {
  // The stacked drain is 2 * 0.01, so one step takes 0.04 to 0.02 and the next empties it. Four
  // more steps leave room for the one that finds it empty and ends nitro.
  gm->Nitrous = 0.04f;
  car->NosConsumingValue = 0.01f;
  car->StartNos();
  car->StartNos();
  steps(1);
  EXPECT_NEAR(gauge().fillAmount, 0.02f, 1e-5f);
  EXPECT_NEAR(gm->UI->Nos_Filler2->fillAmount, 0.02f, 1e-5f);
  EXPECT_EQ(gauge().color, gm->Noscolor2);
  steps(4);
  EXPECT_FALSE(car->isNosEnabled);
  EXPECT_EQ(gauge().color, gm->Noscolor1);
  EXPECT_EQ(gm->UI->Nos_Filler2->color, gm->Noscolor1);
}

TEST_F(Nitro, TheButtonsFollowTheSpeedAtEachPollOnly) {
  ui::Button& first = *gm->UI->Nos_btn;
  ui::Button& second = *gm->UI->Nos2_btn;
  PlayerInput& input = *car->getComponent<PlayerInput>();
  input.AllowNos = true;
  steps(39);  // under 0.8 s since the start: not polled yet
  EXPECT_TRUE(first.enabled());
  // The poll comes every 0.8 s, which is 40 steps of 0.02. These two steps cross the first one,
  // with the car standing still.
  steps(2);
  EXPECT_FALSE(first.enabled());
  EXPECT_FALSE(second.enabled());
  EXPECT_FALSE(input.AllowNos);

  // AllowNos follows only a change of the first button.
  input.AllowNos = true;
  // Another poll passes, but the first button is already off and does not change, so the value set
  // by hand survives.
  steps(41);
  EXPECT_TRUE(input.AllowNos);

  InputInjector(w->system<Input>()).keyDown(Key::Up);
  // 1.2 s under throttle, longer than one polling interval, so a poll is sure to fall within it.
  steps(60);
  ASSERT_GE(car->speed, 15.0f);
  EXPECT_TRUE(first.enabled());
  EXPECT_TRUE(second.enabled());
  EXPECT_TRUE(input.AllowNos);
}

TEST_F(Nitro, AZoneTopsTheTankUpEachStepTheCarIsInsideAndCountsOnce) {
  w.load(R"({"objects": [{"name": "Zone", "position": [0, 1.5, 60],
    "components": [{"type": "BoxCollider", "isTrigger": true, "size": [30, 6, 20]}, {"type": "NitroScript"}]}]})");
  NitroScript& zone = *w.object("Zone").getComponent<NitroScript>();
  Collider& carCollider = *w.object("Car/Collider").getComponent<Collider>();
  Collider& other = *w.object("Race/EndWall").getComponent<Collider>();

  gm->Nitrous = 0.97f;
  zone.onTriggerStay(other);  // not the player's car
  EXPECT_FLOAT_EQ(gm->Nitrous, 0.97f);
  // Each call adds 0.02 while the tank is below full: 0.97, 0.99, 1.01, then no more. The world is
  // not stepped between the calls, so the car has no chance to clamp the value.
  zone.onTriggerStay(carCollider);
  EXPECT_NEAR(gm->Nitrous, 0.99f, 1e-6f);
  zone.onTriggerStay(carCollider);
  EXPECT_NEAR(gm->Nitrous, 1.01f, 1e-6f);  // past full by less than a step; the car clamps it
  zone.onTriggerStay(carCollider);
  EXPECT_NEAR(gm->Nitrous, 1.01f, 1e-6f);
  EXPECT_FLOAT_EQ(gm->NitrousCollected, 1.0f);

  // Driving through the zone: each step inside adds its share, and the zone counts no more.
  gm->Nitrous = 0.2f;
  // Turns off the car's own refill, so the rise measured after the drive comes from the zone.
  car->NosAdditionValue = 0.0f;
  InputInjector(w->system<Input>()).keyDown(Key::Up);
  // The zone reaches from z = 50 to 70, so a car beyond 75 has left it. Going from 0.2 to over 0.3
  // takes more than five steps inside at 0.02 each.
  steps(150);
  EXPECT_GT(car->transform().position().z, 75.0f);
  EXPECT_GT(gm->Nitrous, 0.3f);
  EXPECT_FLOAT_EQ(gm->NitrousCollected, 1.0f);
}

}  // namespace
}  // namespace hs::test
