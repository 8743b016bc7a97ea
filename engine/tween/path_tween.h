#pragma once
// A tween along a path from where the mover is through a list of waypoints, reporting each
// waypoint as it is reached, and turning the mover to face along the way if asked.

#include "engine/tween/path.h"
#include "engine/tween/tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace hs {

struct PathOrientation {
  PathMode mode = PathMode::Ignore;
  // Faces the point this fraction of the path's length further on, which rounds off the turns
  // at a straight path's corners; 0 faces the way the path runs where the mover is.
  float lookAhead = 0.0f;
};

class PathTween final : public Tween {
 public:
  // For CubicBezier the waypoints come in threes (two control points, then the point:
  // PathType); each three is one waypoint for onWaypoint. A count that is not a multiple of
  // three throws std::invalid_argument.
  PathTween(std::function<Vec3()> get, std::function<void(Vec3)> set, std::function<void(Quat)> turn,
            std::vector<Vec3> waypoints, PathType type, PathOrientation orientation, float duration);

 private:
  void begin() override;
  void apply(float eased, int loop) override;
  void jumpedBack() override { catchUp_ = true; }
  void face(float along, bool backwards);
  void announceWaypoints(float along, int loop);
  int waypointCount() const;
  bool goesBack(int loop) const { return loopType() == LoopType::Yoyo && loop % 2 == 1; }

  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::function<void(Quat)> turn_;
  std::vector<Vec3> waypoints_;
  PathType type_;
  PathOrientation orientation_;
  std::optional<Path> path_;  // from the start position, known once the tween begins
  int announcedLoop_ = -1;
  int announced_ = 0;         // waypoints of that loop reported so far
  bool catchUp_ = false;      // count the waypoints already passed without reporting them
};

}  // namespace hs
