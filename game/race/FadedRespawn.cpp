/*
 * Runs the timed respawn as a sequence and holds the helper that puts a car on a point. With no
 * fade image the tweens are skipped but the waits still pass, so the car is moved on the same
 * schedule.
 */
#include "game/race/FadedRespawn.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

namespace hs {
namespace {

void fadeTo(World& world, ui::Image* fade, float alpha, float seconds) {
  if (!fade) return;
  world.system<TweenSystem>()
      .to<float>([fade] { return fade->color.a; }, [fade](float a) { fade->color.a = a; }, alpha, seconds)
      .setEase(Ease::Linear)
      .setTarget(*fade);
}

}  // namespace

Sequence fadedRespawn(World& world, ui::Image* fade, std::function<void()> reposition, std::function<void()> done) {
  Ref<ui::Image> screen(fade);
  fadeTo(world, screen.get(), 1.0f, 0.2f);
  // Outlasts the 0.2 s fade, so the car jumps while the screen is fully black.
  co_await wait::seconds(0.3);
  reposition();
  co_await wait::seconds(0.4);
  fadeTo(world, screen.get(), 0.0f, 0.4f);
  // Runs as the clearing begins, not when it ends.
  done();
}

void placeCarAt(GameObject& car, const GameObject& point) {
  const Transform& at = point.transform();
  if (RigidBody* body = car.getComponent<RigidBody>()) {
    body->setVelocity(Vec3(0.0f));
    body->teleport(at.position(), at.rotation());
  } else {
    car.transform().setPositionAndRotation(at.position(), at.rotation());
  }
}

}  // namespace hs
