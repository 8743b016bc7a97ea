/*
 * Holds the drive demand at full and turns the current node's position, seen from the car, into a
 * steering value.
 */
#include "game/race/EnemyInput.h"

#include "engine/core/game_object.h"
#include "game/race/PathController.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(EnemyInput);

void EnemyInput::onEnable() {
  StartAccelration();
  path = getComponent<PathController>();
}

void EnemyInput::StartAccelration() {
  _accelerationMultiplier = 1.0f;
  Acceleration = 1.0f;
}

float EnemyInput::SteerTowards(Vec3 localTarget) {
  const float length = glm::length(localTarget);
  // A target at the car's own origin has no direction, and dividing by its length would fail.
  if (length <= 0.0f) return 0.0f;
  // A target 10 away and 1 to the right gives 0.4.
  return std::min(4.0f * localTarget.x / length, 1.0f);
}

void EnemyInput::ApplySteer() {
  if (!path || !path->CurrentNode) return;
  Turn = SteerTowards(transform().inverseTransformPoint(path->CurrentNode->transform().position()));
}

}  // namespace hs
