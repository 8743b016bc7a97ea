#pragma once
// An opponent's controls: full drive from activation on, and each frame a steering value that
// points the car at the node its path heads for.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hs {

class PathController;

class EnemyInput : public Component {
  HS_COMPONENT(EnemyInput)
 public:
  float Acceleration = 0.0f;            // drive demand
  float Turn = 0.0f;                    // steering, right positive
  float _accelerationMultiplier = 0.0f;
  Ref<PathController> path;

  void StartAccelration();
  // The target to the right saturates at 1 but to the left only at -4: opponents turn left
  // harder than right, as they always have.
  void ApplySteer();
  // The steering towards a point given in the car's own frame.
  static float SteerTowards(Vec3 localTarget);

  void onEnable() override;
  void update() override { ApplySteer(); }
};

}  // namespace hs
