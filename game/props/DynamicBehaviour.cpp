/*
 * Moves an object along a route of waypoints and turns it as it reaches them. awake checks the
 * references, Setup copies the waypoints' positions and rotations into two lists, and
 * DODynamicBehaviour starts the tween from those lists. The lists are content fields as well, so a
 * route can also come from there. Waypoints moved later count only after another Setup.
 */
#include "game/props/DynamicBehaviour.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/content_error.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace hs {

HS_REGISTER_COMPONENT(DynamicBehaviour);

void DynamicBehaviour::reflect(Reflector& r) {
  r.field("dynamicref", dynamicref);
  r.field("DPath", DPath);
  r.field("pathVec", pathVec);
  r.field("rotationVec", rotationVec);
  r.field("rotationtime", rotationtime, Range::nonNegative(3600));
  r.field("speed", speed, Range::nonNegative(3600));
  r.field("pathType", pathType);
  r.field("pathMode", pathMode);
  r.field("ease", ease);
  r.field("isLoop", isLoop);
  r.action("DODynamicBehaviour", &DynamicBehaviour::DODynamicBehaviour);
}

void DynamicBehaviour::awake() {
  // Throws, so each check below can rely on the ones before it.
  const auto fault = [&](const char* what) { throw ContentError(gameObject().path() + ": DynamicBehaviour: " + what); };
  if (!dynamicref) fault("dynamicref names no object");
  if (DPath.empty()) fault("DPath has no waypoints");
  for (const auto& point : DPath)
    if (!point) fault("a DPath waypoint names no object");
  if (pathType == PathType::CubicBezier && DPath.size() % 3 != 0)
    fault("a CubicBezier DPath comes in threes: two control points, then the point");
}

void DynamicBehaviour::Setup() {
  // Cleared first so that a second call does not double the route. Both lists are filled in step,
  // so an index means the same point in both.
  pathVec.clear();
  rotationVec.clear();
  for (const auto& point : DPath) {
    if (!point) continue;
    // Taken in the point's parent space and played in the mover's, so the route lies on the points
    // only where the two spaces agree.
    pathVec.push_back(point->transform().localPosition());
    rotationVec.push_back(point->transform().localEulerAngles());
  }
}

void DynamicBehaviour::DODynamicBehaviour() {
  if (!dynamicref || pathVec.empty()) return;
  Transform& mover = dynamicref->transform();
  TweenSystem& tweens = world().system<TweenSystem>();
  Ref<DynamicBehaviour> self(this);  // the route may go before the mover does
  // A Bezier waypoint is its three points; its turn is the rotation of the point itself.
  const int pointsPerWaypoint = pathType == PathType::CubicBezier ? 3 : 1;
  tweens.localPath(mover, pathVec, speed, pathType, PathOrientation{pathMode})
      .setEase(ease)
      .setLoops(isLoop ? -1 : 1, LoopType::Restart)
      .onWaypoint([self, &tweens, &mover, pointsPerWaypoint](int i) {
        if (!self) return;
        // On a Bezier route i = 0 gives 1 * 3 - 1 = 2 and i = 1 gives 5, skipping the control
        // points; otherwise this is i itself. Rotations set in content may be fewer than
        // positions, hence the bound.
        const std::size_t at = std::size_t((i + 1) * pointsPerWaypoint - 1);
        if (at < self->rotationVec.size())
          tweens.localRotateTo(mover, self->rotationVec[at], self->rotationtime, RotateMode::Fast);
      });
}

}  // namespace hs
