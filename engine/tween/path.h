#pragma once
// A path through points, straight or smooth, walked by distance so that a mover keeps an
// even speed however unevenly the points are spaced, and the ways a mover can turn to face
// along it.

#include "engine/math/math.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace hs {

enum class PathType {
  Linear,      // straight lines between the points
  CatmullRom,  // a smooth curve through every point
  // Cubic Bezier segments: after the start, each segment is given as three points: the
  // control point leaving the previous point, the control point arriving at the next one,
  // and that next point.
  CubicBezier,
};
std::span<const std::string_view> enumNames(PathType);

// How a mover on a path turns as it goes.
enum class PathMode {
  Ignore,          // keeps its rotation
  Full3D,          // faces along the path, its up as near the world's up as it can be
  TopDown2D,       // turns about the vertical only, facing the way across the ground
  Sidescroller2D,  // turns about z only, its x axis along the way through the x-y plane
};
std::span<const std::string_view> enumNames(PathMode);

// The rotation that faces `direction` in `mode`; none when the mode keeps the rotation or
// the direction has nothing the mode can face along (straight up in TopDown2D, say).
std::optional<Quat> pathFacing(PathMode mode, Vec3 direction);

class Path {
 public:
  // At least one point; for CubicBezier, one more than a multiple of three (std::invalid_argument).
  Path(std::vector<Vec3> points, PathType type);

  // The point at `fraction` of the path's length (clamped to [0, 1]).
  Vec3 pointAt(float fraction) const;
  // The unit direction the path runs in at `fraction`; zero where it does not move at all.
  Vec3 directionAt(float fraction) const;
  // The fraction of the length at which the index-th point the path passes through lies
  // (control points not counted): 0 for the first, 1 for the last.
  float fractionOf(int index) const;
  const std::vector<Vec3>& points() const { return points_; }

 private:
  struct Place {
    int segment;
    float s;  // in [0, 1] along the segment
  };
  Place locate(float fraction) const;
  Vec3 segmentPoint(int segment, float s) const;
  Vec3 segmentTangent(int segment, float s) const;  // d(point)/ds, not normalised
  int segments() const;

  std::vector<Vec3> points_;
  PathType type_;
  int samplesPerSegment_;
  std::vector<float> distances_;  // path length up to each sample, the first one at 0
};

}  // namespace hs
