#pragma once
// A car's progress along the race's node path: the node it heads for, and after the last node
// the race's end wall. The player's car collects nodes in order through its node triggers.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hs {

class Node;
class PositionManager;

class PathController : public Component {
  HS_COMPONENT(PathController)
 public:
  Ref<PositionManager> PM;
  Ref<GameObject> CurrentNode;  // the node, or the end wall, the car heads for
  int CurrentNodeIndex = 0;     // stays within the node array: it stops at the last index
  float DistanceCovered = 0.0f;
  float Fraction = 0.0f;        // 0 at the previous node, 1 level with CurrentNode

  // Where `position` projects onto the segment from `lastNodeReached` to `nextNode`, as a
  // fraction of it: below 0 before the segment, above 1 beyond it.
  static float GetFractionOfPathCovered(Vec3 position, Vec3 lastNodeReached, Vec3 nextNode);
  void CalculateDistanceCovered();
  // The player's car entered node `n`: collects it when it is the one the car heads for.
  void CollectNode(Node& n);

  void start() override;
  void lateUpdate() override;
};

}  // namespace hs
