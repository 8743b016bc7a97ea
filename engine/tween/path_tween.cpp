#include "engine/tween/path_tween.h"

namespace hs {
namespace {

constexpr float kReachedAllowance = 1e-6f;

}  // namespace

PathTween::PathTween(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
                     PathType type, float duration)
    : Tween(duration), get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)), type_(type) {}

void PathTween::begin() {
  std::vector<Vec3> points{get_()};
  points.insert(points.end(), waypoints_.begin(), waypoints_.end());
  path_.emplace(std::move(points), type_);
}

void PathTween::apply(float eased, int loop) {
  const float along = clamp01(eased);
  const auto& points = path_->points();
  const Vec3 offset = loopType() == LoopType::Incremental ? float(loop) * (points.back() - points.front()) : Vec3(0.0f);
  set_(path_->pointAt(along) + offset);
  announceWaypoints(along, loop);
}

void PathTween::announceWaypoints(float along, int loop) {
  const int n = int(waypoints_.size());
  const bool backwards = loopType() == LoopType::Yoyo && loop % 2 == 1;
  // In the order this loop meets them: all of them on the way out; on the way back all but
  // the last, where the mover turned round.
  const int count = backwards ? n - 1 : n;
  auto waypoint = [&](int k) { return backwards ? n - 2 - k : k; };
  auto reached = [&](int k) {
    const float at = path_->fractionOf(waypoint(k) + 1);  // path point 0 is the start
    return backwards ? along <= at + kReachedAllowance : along + kReachedAllowance >= at;
  };
  if (loop != announcedLoop_ || catchUp_) {
    announcedLoop_ = loop;
    announced_ = 0;
  }
  if (catchUp_) {
    catchUp_ = false;
    while (announced_ < count && reached(announced_)) ++announced_;
    return;
  }
  while (announced_ < count && reached(announced_)) {
    reachedWaypoint(waypoint(announced_++));
    if (!isActive()) return;
  }
}

}  // namespace hs
