#pragma once
// A moving obstacle's route: the object travels through waypoints placed in the editor
// (siblings of the mover, so their local poses are in the mover's parent space), once or for
// ever, and turns towards each waypoint's own rotation as it reaches it.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/path.h"

#include <vector>

namespace hs {

class DynamicBehaviour : public Component {
  HS_COMPONENT(DynamicBehaviour)
 public:
  Ref<GameObject> dynamicref;           // the object that moves
  std::vector<Ref<GameObject>> DPath;   // the waypoints; for CubicBezier in threes (PathType)
  std::vector<Vec3> pathVec;            // waypoint local positions, filled by Setup()
  std::vector<Vec3> rotationVec;        // waypoint local rotations, Euler degrees, by Setup()
  float rotationtime = 0.0f;            // seconds of each turn towards a waypoint's rotation
  float speed = 0.0f;                   // seconds for one run along the whole path (not a speed)
  PathType pathType = PathType::Linear;
  PathMode pathMode = PathMode::Ignore;
  Ease ease = Ease::Linear;
  bool isLoop = false;                  // run for ever, from the first waypoint each time

  void Setup();
  // Starts a path tween; each call starts another one on the same object.
  void DODynamicBehaviour();

  void reflect(Reflector& r) override;
  // Throws ContentError for a route the path tween cannot take: no mover, no waypoints, or a
  // Bezier route whose points do not come in threes.
  void awake() override;
};

}  // namespace hs
