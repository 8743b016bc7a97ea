/*
 * Moves something along a path and reports the waypoints it passes. begin() builds the path once,
 * from the current position plus the waypoints. After that each apply() places the mover, turns it
 * and reports waypoints, in that order, so a waypoint callback sees it already moved and turned.
 * Reporting keeps a count for the current loop, which is silently taken anew after a jump back.
 */
#include "engine/tween/path_tween.h"

#include <stdexcept>

namespace hs {
namespace {

constexpr float kReachedAllowance = 1e-6f;

}  // namespace

PathTween::PathTween(std::function<Vec3()> get, std::function<void(Vec3)> set, std::function<void(Quat)> turn,
                     std::vector<Vec3> waypoints, PathType type, PathOrientation orientation, float duration)
    : Tween(duration),
      get_(std::move(get)),
      set_(std::move(set)),
      turn_(std::move(turn)),
      waypoints_(std::move(waypoints)),
      type_(type),
      orientation_(orientation) {
  if (type_ == PathType::CubicBezier && waypoints_.size() % 3 != 0)
    throw std::invalid_argument("a Bezier path tween takes its waypoints in threes: two control points, then the point");
}

int PathTween::waypointCount() const {
  const int n = int(waypoints_.size());
  return type_ == PathType::CubicBezier ? n / 3 : n;
}

void PathTween::begin() {
  std::vector<Vec3> points{get_()};
  points.insert(points.end(), waypoints_.begin(), waypoints_.end());
  path_.emplace(std::move(points), type_);
}

void PathTween::apply(float eased, int loop) {
  // Eases that overshoot stop at the path's ends.
  const float along = clamp01(eased);
  const auto& points = path_->points();
  // Each incremental loop is shifted by the whole way from start to end: with a path from x = 0 to
  // x = 4, loop 2 begins at x = 8.
  const Vec3 offset = loopType() == LoopType::Incremental ? float(loop) * (points.back() - points.front()) : Vec3(0.0f);
  set_(path_->pointAt(along) + offset);
  face(along, goesBack(loop));
  announceWaypoints(along, loop);
}

void PathTween::face(float along, bool backwards) {
  if (orientation_.mode == PathMode::Ignore) return;
  const float sign = backwards ? -1.0f : 1.0f;
  Vec3 way = sign * path_->directionAt(along);
  if (orientation_.lookAhead > 0.0f) {
    // Clamped at the ends, where the chord ahead shrinks towards the way the path runs.
    const Vec3 chord = path_->pointAt(clamp01(along + sign * orientation_.lookAhead)) - path_->pointAt(along);
    // A chord this short gives no dependable direction, so the path's own one stays.
    if (glm::length(chord) > 1e-4f) way = chord;
  }
  if (const std::optional<Quat> facing = pathFacing(orientation_.mode, way)) turn_(*facing);
}

void PathTween::announceWaypoints(float along, int loop) {
  const int n = waypointCount();
  const bool backwards = goesBack(loop);
  // In the order this loop meets them: all of them on the way out; on the way back all but
  // the last, where the mover turned round.
  const int count = backwards ? n - 1 : n;
  // With three waypoints the way back meets index 1, then 0.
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
    // Counted before the callback runs, so a callback that completes the tween does not get the
    // same waypoint again.
    reachedWaypoint(waypoint(announced_++));
    if (!isActive()) return;
  }
}

}  // namespace hs
