/*
 * Reads the first touch each frame and, while it moves, turns the object by an angle proportional
 * to its sideways travel.
 */
#include "game/cameras/SwipeRotate.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace hs {

HS_REGISTER_COMPONENT(SwipeRotate);

void SwipeRotate::reflect(Reflector& r) { r.field("rotateSpeedModifier", rotateSpeedModifier, Range::within(1000)); }

void SwipeRotate::update() {
  const std::vector<Touch>& touches = world().system<Input>().touches();
  if (touches.empty() || touches.front().phase != TouchPhase::Moved) return;
  rotationY = angleAxis(touches.front().delta.x * rotateSpeedModifier, kUp);
  // Multiplying on the left turns about the world's vertical, even if the object is tilted.
  transform().setRotation(rotationY * transform().rotation());
}

}  // namespace hs
