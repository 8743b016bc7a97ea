#pragma once
// The gameplay scene's list of racing cars and the race's node path, which the race set-up
// hands over. No ranking is computed from them: a race is decided by the finish and the clock.

#include "engine/core/component.h"

#include <vector>

namespace hs {

class PathController;

class PositionManager : public Component {
  HS_COMPONENT(PositionManager)
 public:
  std::vector<Ref<PathController>> cars;  // the player's car, added by the level build
  std::vector<Ref<GameObject>> Nodes;     // the race's node path, in driving order
  int TotalCars = 0;

  void start() override;
};

}  // namespace hs
