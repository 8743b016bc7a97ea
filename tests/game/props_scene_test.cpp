// The props test scene driven as a player drives it, the accelerator held down the straight:
// each template, placed only by a position on the road, has to do its part as the car
// arrives, and none of them may stop the car.

#include "engine/core/game_object.h"
#include "engine/input/input_injector.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GameManager.h"
#include "game/props/DynamicBehaviour.h"
#include "game/props/PhysicalObjectHandler.h"
#include "game/props/TargetBoardBreakable.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hs::test {
namespace {

int moved(const std::vector<Ref<RigidBody>>& bodies, const std::vector<Vec3>& from) {
  int n = 0;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i] && glm::distance(bodies[i]->position(), from[i]) > 1.0f) ++n;
  return n;
}

std::vector<Vec3> positions(const std::vector<Ref<RigidBody>>& bodies) {
  std::vector<Vec3> out;
  for (const auto& b : bodies) out.push_back(b->position());
  return out;
}

TEST(PropsScene, HeldFlatOutTheCarWakesBreaksTriggersFliesSlowAndSeesTheHelicopterGo) {
  TestWorld w{HS_CONTENT_DIR};
  w->loadSceneNow("scenes/props-test.json");
  w.step();
  auto* car = w->findObjectOfType<CarController_ZR>();
  auto* stack = w.object("Props/Prop Stack").getComponent<PhysicalObjectHandler>();
  auto* board = w.object("Props/Target Board").getComponent<TargetBoardBreakable>();
  GameObject* sweeper = w.object("Props/Moving Obstacle").getComponent<DynamicBehaviour>()->dynamicref.get();
  GameObject& heli = w.object("Props/Heli Flyby/Heli");
  Camera* camera = GameManager::Instance(w.world())->_camera.get();
  GameObject* rig = camera->gameObject().parent();
  const std::vector<Vec3> crates = positions(stack->RigidBodies), pieces = positions(board->allRigidBodies);

  InputInjector keys(w->system<Input>());
  keys.keyDown(Key::Up);
  // Frames until the car is past z, failing the test if it is held up on the way.
  auto driveTo = [&](float z, const std::function<void()>& eachFrame = {}) {
    for (int frame = 0; car->transform().position().z < z; ++frame) {
      if (frame > 60 * 20) {
        ADD_FAILURE() << "the car is stuck at z " << car->transform().position().z;
        return;
      }
      w.step();
      if (eachFrame) eachFrame();
    }
  };

  driveTo(110.0f);  // through the prop stack
  for (const auto& crate : stack->RigidBodies) EXPECT_FALSE(crate->isKinematic());
  EXPECT_GE(moved(stack->RigidBodies, crates), 2) << "what the car hits is knocked away";

  driveTo(195.0f);  // through the board
  for (const auto& piece : board->allRigidBodies) EXPECT_FALSE(piece->isKinematic());
  EXPECT_EQ(moved(board->allRigidBodies, pieces), int(pieces.size())) << "every piece thrown";

  driveTo(260.0f);  // past the obstacle's trigger
  EXPECT_TRUE(sweeper->activeSelf());
  EXPECT_TRUE(w->system<TweenSystem>().isTweening(sweeper->transform()));

  bool slowInFlight = false, onMount = false;
  driveTo(460.0f, [&] {  // off the kicker and down again
    if (car->InAir && w->time().timeScale == 0.3f) slowInFlight = true;
    if (camera->gameObject().parent() != rig) onMount = true;
  });
  EXPECT_TRUE(slowInFlight);
  EXPECT_TRUE(onMount);
  EXPECT_FALSE(car->InAir);
  EXPECT_EQ(w->time().timeScale, 1.0f);
  EXPECT_EQ(camera->gameObject().parent(), rig);

  driveTo(562.0f);  // just over the helicopter's trigger
  EXPECT_TRUE(heli.activeSelf());
  w.step(60 * 5 + 10);
  EXPECT_FALSE(heli.activeSelf());
}

}  // namespace
}  // namespace hs::test
