#pragma once
// A tween along a path from where the mover is through a list of waypoints, reporting each
// waypoint as it is reached.

#include "engine/tween/path.h"
#include "engine/tween/tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace hs {

class PathTween final : public Tween {
 public:
  PathTween(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
            PathType type, float duration);

 private:
  void begin() override;
  void apply(float eased, int loop) override;
  void jumpedBack() override { catchUp_ = true; }
  void announceWaypoints(float along, int loop);

  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::vector<Vec3> waypoints_;
  PathType type_;
  std::optional<Path> path_;  // from the start position, known once the tween begins
  int announcedLoop_ = -1;
  int announced_ = 0;         // waypoints of that loop reported so far
  bool catchUp_ = false;      // count the waypoints already passed without reporting them
};

}  // namespace hs
